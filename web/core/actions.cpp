/*
 * Runs the command line's commands for the web page, from named fields to a JSON string.
 * run_action finds the command's rules, builds CommandOptions from them and the fields, fills the
 * toolkit's request and returns its compacted result. crack goes another way: crack_request only
 * prepares the solver's request and leaves the running to its caller. The small readers in between
 * dereference parsed values without testing them, so they may be used only once the rules have
 * been checked. Errors leave as UsageError or Refused.
 */
#include "web/core/actions.h"

#include <cstdlib>

#include "analysis/filler.h"
#include "text/number_text.h"
#include "text/utf8.h"
#include "toolkit/actions.h"

namespace velmar::web {

namespace {

std::vector<std::string> names_of(std::initializer_list<std::string_view> names) {
    return {names.begin(), names.end()};
}

std::vector<std::string> turn_names() {
    return names_of({analysis::turn_name(analysis::Turn::clockwise),
                     analysis::turn_name(analysis::Turn::counterclockwise)});
}

std::vector<std::string> notation_names() {
    return names_of({analysis::notation_name(analysis::Notation::bits),
                     analysis::notation_name(analysis::Notation::numbers),
                     analysis::notation_name(analysis::Notation::digits)});
}

// "auto" is a choice of its own beside the solver's codes; crack_request takes it to mean that no
// language is set.
std::vector<std::string> language_choices() {
    std::vector<std::string> choices{"auto"};
    for (const solver::Language language : solver::all_languages())
        choices.emplace_back(solver::language_code(language));
    return choices;
}

// The options each command shares with others, as cli/options.cpp spells them.
OptionRule size_rule(int smallest) {
    return {"size", "N", false, false,
            whole_number_check(smallest, analysis::Grille::largest_size)};
}
OptionRule side_rule() {
    return {"side", "S", false, false,
            whole_number_check(analysis::Grille::smallest_side, analysis::Grille::largest_side)};
}
OptionRule centre_rule() {
    return {"centre", "RULE", false, false,
            choice_check(names_of({analysis::centre_name(analysis::Centre::first),
                                   analysis::centre_name(analysis::Centre::last)}))};
}
// No check is attached: what the key holds is judged later, when the toolkit reads it.
OptionRule key_rule(bool required) {
    return {"key", "KEY", required};
}
OptionRule notation_rule() {
    return {"notation", "NOTATION", false, false, choice_check(notation_names())};
}
OptionRule turn_rule() {
    return {"turn", "DIRECTION", false, false, choice_check(turn_names())};
}
// The range 0 to 3 covers the four positions of a turning grille.
OptionRule start_rule() {
    return {"start", "K", false, false, whole_number_check(0, 3)};
}
// A flag has an empty value name and is read with is_set, not with value.
OptionRule flag(std::string name) {
    return {std::move(name), ""};
}
OptionRule seed_rule() {
    return {"seed", "SEED", false, false, seed_check()};
}

// Each command's options in the order of its synopsis, which is the order of its checks.
const CommandRules& rules_of(const std::string& action) {
    static const std::vector<CommandRules> all{
        {"encrypt",
         "TEXT",
         {size_rule(2),
          side_rule(),
          key_rule(false),
          notation_rule(),
          turn_rule(),
          start_rule(),
          flag("reverse"),
          centre_rule(),
          flag("no-centre"),
          flag("letters"),
          {"padding", "FILLER", false, false, choice_check({"nulls", "x", "window"})},
          seed_rule(),
          flag("json")}},
        {"decrypt",
         "CRYPTOGRAM",
         {key_rule(true), notation_rule(), side_rule(), turn_rule(), start_rule(), flag("reverse"),
          centre_rule(), flag("json")}},
        {"check",
         "",
         {key_rule(true),
          notation_rule(),
          side_rule(),
          turn_rule(),
          centre_rule(),
          {"plaintext", "TEXT"},
          flag("json")}},
        {"convert",
         "",
         {key_rule(true),
          notation_rule(),
          side_rule(),
          {"to", "NOTATION", true, false, choice_check(notation_names())},
          start_rule(),
          turn_rule(),
          centre_rule(),
          flag("json")}},
        {"crack",
         "CRYPTOGRAM",
         {{"language", "LANGUAGE", false, false, choice_check(language_choices())},
          turn_rule(),
          flag("reverse"),
          flag("auto"),
          size_rule(analysis::Grille::smallest_size),
          side_rule(),
          centre_rule(),
          {"threads", "T", false, false, whole_number_check(1, 256)},
          {"time-limit", "SECONDS", false, false, seconds_check()},
          seed_rule(),
          {"crib", "WORD", false, true},
          flag("json")}},
    };
    for (const CommandRules& rules : all)
        if (rules.command == action) return rules;
    throw toolkit::UsageError{"Unknown command '" + action +
                              "': encrypt, decrypt, check, convert or crack."};
}

// Bytes that are not UTF-8 are refused here, so no altered key, plaintext or crib is passed on.
std::u16string utf16(const std::string& value) {
    std::size_t bad_byte = 0;
    auto decoded = text::decode_utf8(value, bad_byte);
    if (!decoded) throw toolkit::Refused{"the request is not valid UTF-8"};
    return *decoded;
}

// The values, read after the checks passed.
int number(const CommandOptions& options, const std::string& name, int absent) {
    const auto given = options.value(name);
    return given ? *text::whole_number(*given) : absent;
}

// Without --turn the grille turns clockwise. The rule admits only the two names of turn_names, so
// the name is expected to be known.
analysis::Turn turn(const CommandOptions& options) {
    return *analysis::turn_from_name(options.value("turn").value_or("clockwise"));
}

// The centre is not set here: it travels apart in the request, as the toolkit weighs it against
// the key before it completes the convention.
analysis::Convention convention(const CommandOptions& options) {
    return {turn(options), number(options, "start", 0), options.is_set("reverse")};
}

// Unlike number, this keeps an option left out apart from any value, so that the toolkit can tell
// no --side from one to be matched.
std::optional<int> given_number(const CommandOptions& options, const std::string& name) {
    if (!options.is_set(name)) return std::nullopt;
    return number(options, name, 0);
}

// No value leaves the choice to the toolkit; encrypt without a key then takes Centre::first.
std::optional<analysis::Centre> centre(const CommandOptions& options) {
    const auto given = options.value("centre");
    if (!given) return std::nullopt;
    return analysis::centre_from_name(*given);
}

// No value means that the notation is to be recognised from the key itself.
std::optional<analysis::Notation> notation(const CommandOptions& options) {
    const auto given = options.value("notation");
    if (!given) return std::nullopt;
    return analysis::notation_from_name(*given);
}

std::u16string key(const CommandOptions& options) {
    return utf16(options.value("key").value_or(""));
}

// A text left out is the command line's standard input, which the page has not: empty.
std::u16string text_of(const CommandOptions& options) {
    return options.text().value_or(std::u16string{});
}

// The options left out keep their meaning from the command line: no size and no side give a board
// of side 10, no padding gives "window", and no seed a random draw.
std::string encrypt(const CommandOptions& options) {
    toolkit::EncryptRequest request;
    request.text = text_of(options);
    if (options.is_set("size")) request.size = number(options, "size", 0);
    request.side = given_number(options, "side");
    // Tested first because key() gives an empty text for a missing option, and an empty key is not
    // the same request as none: without a key a new grille is drawn.
    if (options.is_set("key")) request.key = key(options);
    request.centre_cut = !options.is_set("no-centre");
    request.centre = centre(options);
    request.notation = notation(options);
    request.convention = convention(options);
    request.letters = options.is_set("letters");
    request.padding = *analysis::filler_from_name(options.value("padding").value_or("window"));
    if (const auto seed = options.value("seed")) request.seed = text::whole_count(*seed);
    return toolkit::compact(toolkit::encrypt(request));
}

std::string decrypt(const CommandOptions& options) {
    toolkit::DecryptRequest request;
    request.key = key(options);
    request.notation = notation(options);
    request.convention = convention(options);
    request.side = given_number(options, "side");
    request.centre = centre(options);
    request.cryptogram = text_of(options);
    return toolkit::compact(toolkit::decrypt(request));
}

// Takes the turn alone and no whole convention, as the rules of check list neither start nor
// reverse.
std::string check(const CommandOptions& options) {
    toolkit::CheckRequest request;
    request.key = key(options);
    request.notation = notation(options);
    request.turn = turn(options);
    request.side = given_number(options, "side");
    request.centre = centre(options);
    // Left unset when missing, so that a plaintext given but empty can still be told from none.
    if (const auto plaintext = options.value("plaintext")) request.plaintext = utf16(*plaintext);
    return toolkit::compact(toolkit::check(request));
}

std::string convert(const CommandOptions& options) {
    toolkit::ConvertRequest request;
    request.key = key(options);
    request.notation = notation(options);
    // Both dereferences rest on the rules of convert: "to" is required there and limited to the
    // notation names.
    request.to = *analysis::notation_from_name(*options.value("to"));
    request.start = number(options, "start", 0);
    request.turn = turn(options);
    request.side = given_number(options, "side");
    request.centre = centre(options);
    return toolkit::compact(toolkit::convert(request));
}

}  // namespace

std::string run_action(const std::string& action, const std::vector<GivenField>& fields) {
    // crack has rules too, so rules_of would let it through and it would end in convert below.
    if (action == "crack")
        throw toolkit::UsageError{"crack runs through the crack's own call, not this one."};
    const CommandOptions options(rules_of(action), fields);
    if (action == "encrypt") return encrypt(options);
    if (action == "decrypt") return decrypt(options);
    if (action == "check") return check(options);
    // Only convert is left: rules_of has thrown for unknown names and crack was turned away above.
    // A command added to the rules needs its own line before this one.
    return convert(options);
}

solver::CrackRequest crack_request(const std::vector<GivenField>& fields,
                                   solver::Clock::time_point started) {
    const CommandOptions options(rules_of("crack"), fields);
    solver::CrackRequest request;
    const std::string language = options.value("language").value_or("auto");
    if (language != "auto") request.language = solver::language_from_code(language);
    // The start is fixed at 0, as crack has no --start.
    request.convention = {turn(options), 0, options.is_set("reverse")};
    request.automatic = options.is_set("auto");
    if (options.is_set("size")) request.size = number(options, "size", 0);
    request.side = given_number(options, "side");
    request.centre = centre(options);
    // One thread, whatever --threads says: the option is accepted and checked, but its value is
    // not read here.
    request.limits.threads = 1;
    if (const auto seconds = options.value("time-limit"))
        request.limits.time_limit_seconds = std::strtod(seconds->c_str(), nullptr);
    // The caller gives the starting moment, so time spent before the solver begins can count
    // towards the limit.
    request.limits.counted_from = started;
    if (const auto seed = options.value("seed")) request.limits.seed = *text::whole_count(*seed);
    // --crib may be given several times; the words keep the order they were given in.
    for (const std::string& crib : options.values("crib"))
        request.cribs.push_back(utf16(crib));
    request.cryptogram = text_of(options);
    return request;
}

// The codes are those that --language accepts. "auto" is not in this list, so a page that offers
// it must add it.
std::string languages_json() {
    toolkit::Json list = toolkit::Json::array();
    for (const solver::Language language : solver::all_languages())
        list.push(toolkit::Json::object({{"code", std::string(solver::language_code(language))},
                                         {"name", std::string(solver::language_name(language))}}));
    return toolkit::compact(list);
}

}  // namespace velmar::web
