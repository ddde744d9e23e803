// Feeds arbitrary crack requests through the solver's checks and, when they
// accept, through a search whose work is bounded: every key of a board of size
// 1 or 2, or else a search stopped before it begins, which still builds,
// settles and reports its first restart's grille; a text longer than the
// bounds below goes through the checks alone. One request in nine names no
// language, as crack --language auto does, so that the language is told from
// the cryptogram's letters and each language left in doubt is tried.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/permutation.h"
#include "solver/crack.h"
#include "tests/fuzz/invariant.h"

namespace {

using namespace velmar;

using fuzz::check;

// The bounds of the work one input may ask for, which keep it to a few
// milliseconds: every key of a board of size 1 or 2 (4 x 256 readings at most)
// for a text of up to two blocks at size 2, and a stopped search (a few
// readings) for a text of up to one block at size 15.
constexpr int largest_whole_search_size = 2;
constexpr std::size_t longest_whole_search = 2 * 4 * 2 * 2;
constexpr std::size_t longest_stopped_search = 4 * 15 * 15;

// The white space that a request leaves out of the cryptogram.
constexpr std::u16string_view white = u" \t\n\r\f\v\u00a0\u2028\u2029";

// Letters of the three languages and word gaps, of which `length` are drawn,
// with white space between them now and then, and now and then any 16-bit value.
std::u16string request_text(FuzzedDataProvider& data, std::size_t length) {
    constexpr std::u16string_view cells = u"ETAOINSHRDLUetaoinshrdlu_ äöüßÄẞАБВЕЁЯабвеёя.7";
    std::u16string text;
    std::size_t drawn = 0;
    while (drawn < length && data.remaining_bytes() > 0) {
        const auto byte = data.ConsumeIntegral<std::uint8_t>();
        if (byte < 200) {
            text += cells[byte % cells.size()];
            ++drawn;
        } else if (byte < 232) {
            text += white[byte % white.size()];
        } else {
            text += data.ConsumeIntegral<char16_t>();
            ++drawn;
        }
    }
    return text;
}

// The cells a request's cryptogram fills: its characters less the white space.
std::size_t cells_of(std::u16string_view cryptogram) {
    return static_cast<std::size_t>(
        std::count_if(cryptogram.begin(), cryptogram.end(),
                      [](char16_t c) { return white.find(c) == std::u16string_view::npos; }));
}

// True when `part` is `whole` with some of its characters left out, the rest
// in their order.
// Whether `part` is `whole` with some characters left out; a '\0' in `part` stands for any
// one character.
bool is_thinned(std::u16string_view part, std::u16string_view whole) {
    std::size_t at = 0;
    for (char16_t c : part) {
        at = c == u'\0' ? (at < whole.size() ? at : std::u16string_view::npos) : whole.find(c, at);
        if (at == std::u16string_view::npos) return false;
        ++at;
    }
    return true;
}

// What holds for the grille a search reports, however it ended.
void check_found(const solver::CrackReport& report, const solver::CrackRequest& request,
                 const solver::CrackJob& job) {
    const std::vector<solver::Language> languages = job.languages();
    check(std::find(languages.begin(), languages.end(), report.language) != languages.end(),
          "the report's language is not one the job tried");
    check(request.language.has_value() == report.languages.empty(),
          "a ranking of languages for a language given, or none when told");
    const auto block = static_cast<std::size_t>(report.side * report.side);
    // A centre not cut out holds a null, which the text leaves out.
    const std::size_t text_block = block - (report.centre() == "none" ? 1 : 0);
    check(report.key.size() == block, "key length");
    const bool centre_cut = report.centre() && report.centre() != "none";
    check(std::count(report.key.begin(), report.key.end(), '1') ==
              analysis::group_count_of_side(report.side) + (centre_cut ? 1 : 0),
          "holes of the key");
    check(report.grille.is_valid(), "the found grille is not valid");
    check(!report.text.empty() && report.text.size() % text_block == 0, "text of no whole blocks");
    check(report.candidates.size() <= 10, "candidate list");
    for (const auto& candidate : report.candidates)
        check(candidate.key.size() == block && candidate.text.size() == report.text.size(),
              "a candidate of another size");
    check(request.automatic || (report.convention.turn == request.convention.turn &&
                                report.convention.reverse == request.convention.reverse &&
                                report.convention.start == request.convention.start),
          "the search read another convention than the one asked for");
    // Written back through the found grille, the text is the cryptogram as given,
    // less the white space the request left out; a centre not cut out holds a null the text
    // does not keep, which may be any letter.
    const std::size_t blocks = report.text.size() / text_block;
    const std::u16string unread(report.centre() == "none" ? blocks : 0, u'\0');
    const std::u16string written =
        analysis::encrypt(report.grille, report.convention, report.text, unread);
    check(is_thinned(written, request.cryptogram), "the text does not write back the cryptogram");
}

// The report's size is one the job tried.
bool tried(const solver::CrackJob& job, const solver::CrackReport& report) {
    const std::vector<int> sides = job.sides();
    return std::find(sides.begin(), sides.end(), report.side) != sides.end();
}

// Every key of a small board: a few hundred readings.
void check_whole_search(const solver::CrackJob& job, const solver::CrackRequest& request) {
    const solver::CrackReport report = job.run(std::stop_token{});
    check(tried(job, report), "the report's size is not one the job tried");
    check(report.end == solver::SearchEnd::exhausted, "a small grille's search did not try all");
    check(!report.candidates.empty(), "an exhaustive search without candidates");
    check_found(report, request, job);
}

// A search asked to stop before it begins: the annealer still starts one
// restart, so that there is a grille to report, and settles it without a move.
void check_stopped_search(const solver::CrackJob& job, const solver::CrackRequest& request) {
    std::stop_source stop;
    stop.request_stop();
    const solver::CrackReport report = job.run(stop.get_token());
    if (!report.key.empty())
        check(tried(job, report), "the report's size is not one the job tried");
    check(report.end == solver::SearchEnd::interrupted, "a stopped search did not say so");
    // The largest size is tried first, so an annealed one gives a grille so far.
    if (analysis::group_count_of_side(job.sides().front()) > solver::most_exhaustive_groups)
        check(!report.key.empty(), "a stopped search reported no grille so far");
    if (!report.key.empty()) check_found(report, request, job);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    solver::CrackRequest request;
    const auto languages = solver::all_languages();
    // The index past the last language is none: told from the letters.
    if (const auto index = data.ConsumeIntegralInRange<std::size_t>(0, languages.size());
        index < languages.size())
        request.language = languages[index];
    if (data.ConsumeBool()) request.size = data.ConsumeIntegralInRange(-1, 16);
    request.automatic = data.ConsumeBool();
    request.convention.turn =
        data.ConsumeBool() ? analysis::Turn::clockwise : analysis::Turn::counterclockwise;
    request.convention.reverse = data.ConsumeBool();
    request.limits.seed = data.ConsumeIntegral<std::uint64_t>();
    request.limits.threads = 1;
    for (int cribs = data.ConsumeIntegralInRange(0, 2); cribs > 0; --cribs)
        request.cribs.push_back(request_text(data, data.ConsumeIntegralInRange<std::size_t>(0, 5)));
    // Mostly whole blocks, of a small board more often than of a large one, so
    // that the search is reached.
    const int n =
        data.ConsumeBool() ? data.ConsumeIntegralInRange(1, 3) : data.ConsumeIntegralInRange(1, 15);
    const std::size_t length =
        data.ConsumeBool() ? static_cast<std::size_t>(4 * n * n * data.ConsumeIntegralInRange(1, 2))
                           : data.ConsumeIntegralInRange<std::size_t>(0, 700);
    request.cryptogram = request_text(data, length);

    auto prepared = solver::CrackJob::prepare(request);
    if (const auto* message = std::get_if<std::string>(&prepared)) {
        check(!message->empty(), "a refusal without a message");
        return 0;
    }
    const solver::CrackJob& job = std::get<solver::CrackJob>(prepared);
    const std::vector<int> sides = job.sides();
    check(!sides.empty() && std::adjacent_find(sides.begin(), sides.end()) == sides.end(),
          "the sides tried are not distinct");
    const std::size_t cells = cells_of(request.cryptogram);
    for (const int tried_side : sides)
        check(tried_side >= 2 && tried_side <= 30 &&
                  cells % static_cast<std::size_t>(tried_side * tried_side) == 0,
              "a prepared side out of range or not of whole blocks");
    check(!request.size || sides == std::vector{2 * *request.size},
          "prepared sides are not the one asked for");
    const std::vector<solver::Language> tried_languages = job.languages();
    check(!tried_languages.empty() &&
              (!request.language || tried_languages == std::vector{*request.language}),
          "the languages tried are not the one asked for");
    // A search's work grows with the readings it tries and the length of each.
    if (sides.front() <= 2 * largest_whole_search_size && cells <= longest_whole_search)
        check_whole_search(job, request);
    else if (cells <= longest_stopped_search)
        check_stopped_search(job, request);
    return 0;
}
