// The plan of a crack: the boards it prepares and the limits of their probes.

#include "solver/crack_plan.h"

#include <algorithm>
#include <memory>

#include "solver/crack.h"

namespace velmar::solver {

// Enough for the right size to read far better than any wrong one, which only ever reads
// garbage, and few enough that the wrong sizes cost little: bench/goals_bench
// n5x4_en_unknown_size took the right size in 10 of 10 trials with it, in a median of 3.0 s.
const std::uint64_t probe_restarts = 4;
const double probe_share = 0.5;

namespace {

// A language is probed when the cryptogram's letters give it at least this probability,
// and at most this many are: see bench/language_bench.
constexpr double least_language_share = 0.01;
constexpr std::size_t most_languages_probed = 3;

}  // namespace

std::vector<Convention> all_conventions() {
    return {{Turn::clockwise, 0, false},
            {Turn::counterclockwise, 0, false},
            {Turn::clockwise, 0, true},
            {Turn::counterclockwise, 0, true}};
}

std::vector<Language> languages_to_probe(const std::vector<LanguageGuess>& ranking) {
    std::vector<Language> languages;
    for (const LanguageGuess& guess : ranking)
        if (languages.empty() ||
            (guess.score >= least_language_share && languages.size() < most_languages_probed))
            languages.push_back(guess.language);
    return languages;
}

std::vector<Convention> conventions_for(bool exhaustive, bool automatic, Convention asked) {
    if (!automatic) return {asked};
    if (exhaustive) return all_conventions();
    return {{Turn::clockwise, 0, false}, {Turn::clockwise, 0, true}};
}

SearchOptions probe_options(const PreparedBoard& board, std::optional<Clock::time_point> deadline,
                            std::size_t boards) {
    SearchOptions options = board.options;
    SearchLimits& limits = options.limits;
    if (limits.max_restarts == 0 || limits.max_restarts > probe_restarts)
        limits.max_restarts = probe_restarts;
    if (deadline) {
        const auto now = Clock::now();
        const double left = std::chrono::duration<double>(*deadline - now).count();
        limits.counted_from = now;
        limits.time_limit_seconds = std::max(
            1e-9,
            std::min(left, limits.time_limit_seconds * probe_share / static_cast<double>(boards)));
    }
    return options;
}

CrackJob::CrackJob(const CrackRequest& request, const std::vector<Models>& models,
                   std::u16string cryptogram, const std::vector<int>& sides,
                   std::vector<LanguageGuess> ranking)
    : cryptogram_(std::move(cryptogram)), ranking_(std::move(ranking)) {
    // The key is found at start position 0: another start would only turn the key found.
    Convention asked = request.convention;
    asked.start = 0;
    // The search reads a cut-out centre in the rule asked for; the other ways are tried
    // when its grille is settled.
    const analysis::Centre searched_centre = request.centre.value_or(analysis::Centre::first);
    asked.centre = searched_centre;
    std::vector<std::optional<analysis::Centre>> other_centres;
    if (!request.centre) other_centres.push_back(analysis::Centre::last);
    other_centres.push_back(std::nullopt);
    for (const Models& m : models) {
        // A scorer does not depend on the side, so every board of its language shares it and
        // the cryptogram it encodes.
        scorers_.push_back(std::make_unique<Scorer>(*m.model, m.language, m.spaced_model, m.words));
        const Scorer* scorer = scorers_.back().get();
        const std::vector<Code> encoded = scorer->encode(cryptogram_);
        std::vector<std::vector<Code>> cribs;
        for (const auto& crib : request.cribs)
            cribs.push_back(scorer->encode(crib));
        const auto board_of = [&](int side, std::optional<analysis::Centre> centre) {
            const int blocks = static_cast<int>(cryptogram_.size()) / (side * side);
            PreparedBoard board{{Reading::of_side(side, blocks, centre), scorer, encoded, cribs},
                                {},
                                m.language,
                                {}};
            SearchOptions& options = board.options;
            options.limits = request.limits;
            const bool exhaustive = is_exhaustive(board.problem.reading);
            options.conventions = conventions_for(exhaustive, request.automatic, asked);
            for (Convention& convention : options.conventions)
                convention.centre = centre.value_or(searched_centre);
            options.either_turn = request.automatic && !exhaustive;
            options.locked = request.locked;
            board.gain = LetterGain(board.problem);
            return board;
        };
        for (const int side : sides) {
            boards_.push_back(board_of(side, searched_centre));
            if (side % 2 == 1)
                for (const auto centre : other_centres)
                    centre_boards_.push_back(board_of(side, centre));
        }
    }
    readings_ = request.automatic ? all_conventions() : std::vector{asked};
    for (Convention& convention : readings_)
        convention.centre = searched_centre;
}

std::vector<int> CrackJob::sides() const {
    std::vector<int> sides;
    for (const PreparedBoard& board : boards_)
        if (board.language == boards_.front().language)
            sides.push_back(board.problem.reading.side());
    return sides;
}

std::vector<Language> CrackJob::languages() const {
    std::vector<Language> languages;
    for (const PreparedBoard& board : boards_)
        if (languages.empty() || languages.back() != board.language)
            languages.push_back(board.language);
    return languages;
}

}  // namespace velmar::solver
