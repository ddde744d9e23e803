// crack: the grille of a cryptogram found without its key, from the language alone.

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <thread>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/crack_status.h"
#include "cli/crack_warning.h"
#include "cli/options.h"
#include "cli/output.h"
#include "solver/crack.h"
#include "solver/crack_limits.h"
#include "solver/scoring/model_file.h"
#include "text/number_text.h"
#include "toolkit/crack_json.h"

namespace velmar::cli {

namespace {

// The length is passed along with the pointer, so the code's characters need no terminating zero.
QStringList language_codes() {
    QStringList codes;
    for (const solver::Language language : solver::all_languages())
        codes << QString::fromUtf8(solver::language_code(language).data(),
                                   static_cast<qsizetype>(solver::language_code(language).size()));
    return codes;
}

// The language's value that tells it from the cryptogram, the default.
const QString told_language = QStringLiteral("auto");

// The choices are put together at run time from the solver's languages, so a language added there
// is accepted and described here as well. "auto" must be among them: it is the default, and
// defaults go through the check like values given.
const Option& language_option() {
    static const Option option = [] {
        const QStringList choices = QStringList{told_language} + language_codes();
        return Option{
            QCommandLineOption(
                QStringLiteral("language"),
                QStringLiteral("The language of the text: %1, or auto (default), which tells it "
                               "from the cryptogram's letters and names it on standard error.")
                    .arg(alternatives(language_codes())),
                QStringLiteral("LANGUAGE"), told_language),
            choice_check(choices)};
    }();
    return option;
}

// The value name FILE is what makes CommandLine hand the path over as typed; under another name it
// would be normalised to NFC and might no longer match the file on disk.
const Option& language_file_option() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("language-file"),
            QStringLiteral("Reads the text in the language of a model file made by 'language "
                           "build', instead of --language."),
            QStringLiteral("FILE")),
        file_name_check()};
    return option;
}

// A flag without a value. run acts on it before anything else, so the list appears without a
// cryptogram.
const Option& languages_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("list-languages"),
        QStringLiteral("Lists the languages, one a line: the code for --language and the name, "
                       "and exits."))};
    return option;
}

const Option& auto_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("auto"),
        QStringLiteral("Tries both turning directions and both readings, and reports the one "
                       "found."))};
    return option;
}

// The bounds stand twice, in the help text and in the check, and have to be changed together. The
// default is not stored in the option: run asks threads_per_core when the option is absent.
const Option& threads_option() {
    static const Option option{
        QCommandLineOption(QStringLiteral("threads"),
                           QStringLiteral("Search threads, 1 to 256 (default: one per core)."),
                           QStringLiteral("T")),
        whole_number_check(1, 256)};
    return option;
}

// Seconds above 0, up to 10^7 (about four months).
void check_time_limit(const Option& option, const QString& value) {
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    // Written as a negation so that "nan" is refused too: a comparison with it is false, and the
    // negation makes it true. "inf" parses as a number as well and is stopped by the upper bound.
    if (!ok || !(seconds > 0) || seconds > 1e7)
        throw UsageError{QStringLiteral("--%1 takes a number of seconds above 0, not '%2'.")
                             .arg(option.name(), value)};
}

// No default is registered, so is_set tells whether a limit was asked for, and time_limit_value
// turns its absence into 0.
const Option& time_limit_option() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("time-limit"),
            QStringLiteral("Stops after this many seconds, counted from the command's start, "
                           "with the best grille so far (default: none; the search stops when "
                           "several restarts agree)."),
            QStringLiteral("SECONDS")),
        check_time_limit};
    return option;
}

// The default of 0 named in the help is supplied by run with value_or(0); the two have to agree.
const Option& crack_seed_option() {
    static const Option option = seed_option(QStringLiteral(
        "Makes the search reproducible for a given thread count (0 to %1; default 0)."));
    return option;
}

// The empty braces mean that there is no check on the word. The final true marks the option as
// repeatable, and run reads it with values() to get each word rather than the last alone.
const Option& crib_option() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("crib"),
            QStringLiteral("A word the text is known to hold, at a place not known; may be given "
                           "more than once."),
            QStringLiteral("WORD")),
        {},
        true};
    return option;
}

// The code and the name of every language, for people and for the bash completion.
std::string language_list() {
    // One line for each language, the code first: "fr French". The code ends at the first space,
    // so the name after it may hold spaces of its own.
    std::string list;
    for (const solver::Language language : solver::all_languages())
        list += std::string(solver::language_code(language)) + ' ' +
                std::string(solver::language_name(language)) + '\n';
    return list;
}

// The language asked for, or none to tell it from the cryptogram. A model file that cannot
// be read is refused before the cryptogram is judged.
std::optional<solver::Language> language_value(const CommandLine& line) {
    // The file is looked at first and, when given, decides alone. Only a std::runtime_error from
    // loading becomes a Refused with its message; exceptions of other kinds pass through.
    if (line.is_set(language_file_option())) {
        try {
            return solver::load_language_file(line.value(language_file_option()).toStdString());
        } catch (const std::runtime_error& e) {
            throw Refused{e.what()};
        }
    }
    const QString code = line.value(language_option());
    // No value here means that the solver has to tell the language. run tests the same emptiness
    // later to decide whether to name the language on standard error.
    if (code == told_language) return std::nullopt;
    // The dereference relies on the option's check: CommandLine has let through only "auto" and
    // the codes of language_codes, and "auto" has returned above.
    return *solver::language_from_code(code.toStdString());
}

// Names the language told from the cryptogram: "language: French (fr), told from the
// cryptogram's letters (0.97)", or, when the readings chose another of those probed, which.
std::string told_language_line(const solver::CrackReport& report) {
    // There are three forms: the name alone when the report ranks no languages, the name with its
    // share when the likeliest one was kept, and both names when the reading favoured another. The
    // share printed is that of the likeliest by letters, which in the third form is not the
    // language reported.
    const auto named = [](solver::Language language) {
        return std::string(solver::language_name(language)) + " (" +
               std::string(solver::language_code(language)) + ")";
    };
    // Rounds to two decimals, so 0.966 is shown as 0.97. snprintf cuts off at the buffer's size,
    // so an unexpectedly long number cannot run past it.
    const auto share = [](double score) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", score);
        return std::string(text);
    };
    if (report.languages.empty()) return "language: " + named(report.language);
    const solver::LanguageGuess& likeliest = report.languages.front();
    if (likeliest.language == report.language)
        return "language: " + named(report.language) + ", told from the cryptogram's letters (" +
               share(likeliest.score) + ")";
    return "language: " + named(report.language) + ", whose reading scores higher than that of " +
           named(likeliest.language) + ", the likeliest by the cryptogram's letters (" +
           share(likeliest.score) + ")";
}

// 0 stands for no limit. It cannot be mistaken for a value given, because check_time_limit refuses
// 0 on the command line.
double time_limit_value(const CommandLine& line) {
    if (!line.is_set(time_limit_option())) return 0;
    return line.value(time_limit_option()).toDouble();
}

// What a stream too long to read is refused with.
std::string too_long_input() {
    // Shifting by 20 bits divides by 1,048,576 and drops the remainder: 4,194,304 bytes would be
    // shown as 4 MB. Both limits come from the solver's constants, so the message follows when
    // they change.
    return "standard input holds more than " +
           std::to_string(solver::most_crack_input_bytes >> 20) + " MB, and crack takes at most " +
           text::with_thousands(solver::most_crack_characters) +
           " characters (white space left out)";
}

// Options and the model file are dealt with first, then the cryptogram is read, the job prepared
// and the search run. The results go to standard output and the remarks on them to standard error.
int run(const CommandLine& line) {
    // The time limit holds for the whole command, the tables' loading included.
    const auto started = std::chrono::steady_clock::now();
    // Returns before the cryptogram is fetched, since the command would otherwise wait for
    // standard input only to print a list.
    if (line.is_set(languages_option())) return print_output(language_list());
    // is_set is needed here: value() gives "auto" even when --language was left out, so it cannot
    // show whether the user chose a language.
    if (line.is_set(language_file_option()) && line.is_set(language_option()))
        throw UsageError{QStringLiteral("Give --language or --language-file, not both.")};
    solver::CrackRequest request;
    // Done before standard input is read, so a model file that cannot be loaded is refused without
    // waiting for a cryptogram.
    request.language = language_value(line);
    request.convention = {turn_value(line), 0, line.is_set(option::reverse())};
    request.automatic = line.is_set(auto_option());
    // Assigned only when the option is given; otherwise the request keeps its own default for the
    // size.
    if (line.is_set(option::crack_size())) request.size = number_value(line, option::crack_size());
    request.side = given_number(line, option::crack_side());
    request.centre = centre_value(line, option::crack_centre());
    request.limits.threads = line.is_set(threads_option()) ? number_value(line, threads_option())
                                                           : solver::threads_per_core();
    request.limits.time_limit_seconds = time_limit_value(line);
    // The time limit counts from the command's start, the tables' loading included.
    request.limits.counted_from = started;
    // Leaving out --crack's seed and giving 0 come to the same search settings.
    request.limits.seed = seed_value(line, crack_seed_option()).value_or(0);
    // The option has no default, so without --crib the list is empty and the loop adds nothing.
    for (const QString& crib : line.values(crib_option()))
        request.cribs.push_back(crib.toStdU16String());
    // Read last of the request's values, so that a mistake in the options is reported before the
    // program waits for input. The prepared message serves for a stream above the byte limit.
    request.cryptogram =
        cryptogram_or_standard_input(line.text(), solver::most_crack_input_bytes, too_long_input());

    // Created before the preparation and kept to the end of the function, because its state is
    // asked for again once the search has returned.
    const InterruptGuard interrupt;
    // The result is either a message saying why the request is refused or a job ready to run. The
    // program's own directory is passed in rather than the current one, so it does not depend on
    // where the command is started.
    auto prepared = solver::CrackJob::prepare(
        request, std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    // Once this has thrown for a message, the result can only hold the job, and the std::get below
    // cannot fail.
    if (auto* message = std::get_if<std::string>(&prepared)) throw Refused{*message};
    // The job is moved out of the result, so prepared must not be used after this.
    const solver::CrackReport report =
        run_with_status(std::move(std::get<solver::CrackJob>(prepared)), interrupt);
    // An interruption does not skip the output: the best grille so far is still printed below, and
    // only the exit code becomes 130.
    const int code = interrupt.interrupted() ? exit_interrupted : 0;
    // An empty key means that there is nothing to print. The exit code is 1 when, for instance,
    // the time limit ran out first, and 130 after Ctrl+C.
    if (report.key.empty()) {
        print_error("stopped before any grille was scored");
        return code == 0 ? exit_refused : code;
    }

    if (line.is_set(option::json())) {
        // The second argument is true when the language was not given by the user. The
        // interruption's code is returned ahead of a failed write, the reverse of check, where the
        // write failure wins.
        const int printed = print_output(json_line(toolkit::crack_json(report, !request.language)));
        return code != 0 ? code : printed;
    }
    // Key and text are written together, and the remarks that follow go to standard error, so a
    // pipe receives only the result.
    const int printed = print_output(report.key + '\n' + utf8_text(report.text) + '\n');
    if (!request.language) print_error(told_language_line(report));
    // A low confidence is an answer with a warning, not a failure: the exit code stays.
    if (auto warning = low_confidence_warning(report, request.cryptogram)) print_error(*warning);
    return code != 0 ? code : printed;
}

}  // namespace

// The limits in the description, such as 10,000 characters, are typed out by hand, while
// too_long_input takes them from the solver's constants; a changed limit has to be changed here
// too. The options are listed in the order in which the synopsis shows them.
Command crack_command() {
    return {
        QStringLiteral("crack"),
        QStringLiteral("Finds the key of a cryptogram from the language of its text alone."),
        QStringLiteral(
            "Finds the grille of CRYPTOGRAM (or standard input) without its key, by the "
            "letter statistics of the language, and prints the key (bits, start position 0) "
            "on the first line and the text on the second. Without --language the language "
            "is told from the cryptogram's letters, which a transposition keeps (and in a "
            "spaced cryptogram from its share of word gaps); a language that cannot write "
            "them is never chosen. When the letters leave doubt, the likeliest language is "
            "probed with a few restarts: a grille it confirms is read in the others in doubt "
            "and the one that reads it best is kept; otherwise each is probed and the one "
            "whose reading scores highest is searched. Without --json standard error names "
            "it. White space in the cryptogram "
            "(spaces, tabs, line breaks, no-break spaces, U+2028 and U+2029) is left out. A "
            "text shorter than its blocks may end in padding of any usual kind: random "
            "letters (nulls), one letter repeated (XXX) or the window's filler; the search "
            "finds where the text ends (text_length), and a letters-only text followed by "
            "padding ends where a word ends, as a whole message does. Without --size or --side, "
            "when the length fills whole blocks "
            "of several sides from 5 up, odd and even, each is probed with a few restarts and "
            "the one whose reading gains most over the same letters in a random order is "
            "searched; side and blocks tell which. On an odd side the centre is searched "
            "read one way and the grille found is read each way --centre leaves open (without "
            "it: cut out and read first, cut out and read last, not cut out). The padding is "
            "in the last block only. Up to size 3 and side 5 every key is tried. A cryptogram of "
            "more than 10,000 characters (white space left "
            "out) is refused. On a terminal a status line shows the search; Ctrl+C prints "
            "the best grille so far within 0.2 s and exits "
            "with 130. Without --json, when the model gives the reading found a probability "
            "below 0.9 among the other readings of the grille (the other start positions, "
            "and with --auto the other directions and readings), standard error says so, "
            "with the beginning of the runner-up reading and the decrypt command line that "
            "reads it, at most 80 columns long ('-' for a cryptogram to pipe in, KEY for the "
            "key found, when they do not fit); the exit code stays 0. With --json the object "
            "holds key, text, side, size (null on an odd side), centre (\"first\", \"last\" or "
            "\"none\" on an odd side, else null), "
            "turn, reverse, score, seconds, restarts, text_length (where the padding "
            "begins), blocks (of S\u00B2 characters), language (its code, or the name of "
            "the model file's language), languages (without --language: the ranking as "
            "{language, score}, likeliest first), confidence (that probability), "
            "alternatives (every reading found as {start, turn, reverse, score, text}, best "
            "first, the first being the one reported; each start is counted from the key "
            "printed) and, up to size 3 and side 5, candidates (the ten best keys as {key, text, "
            "score})."),
        QStringLiteral("CRYPTOGRAM"),
        QStringLiteral("The cryptogram (UTF-8); left out or -, standard input."),
        {language_option(), language_file_option(), option::turn(), option::reverse(),
         auto_option(), option::crack_size(), option::crack_side(), option::crack_centre(),
         threads_option(), time_limit_option(), crack_seed_option(), crib_option(), option::json(),
         languages_option()},
        run};
}

}  // namespace velmar::cli
