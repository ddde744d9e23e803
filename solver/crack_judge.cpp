// The judge of a crack: the likeliest probe, and every reading of the grille found.

#include "solver/crack_judge.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/portable_math.h"
#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

bool confirms(const SearchResult& found) {
    if (found.best.holes.empty() || found.end == SearchEnd::exhausted) return false;
    if (found.end == SearchEnd::agreed) return true;
    int finding = 0;
    for (const Candidate& c : found.completed)
        finding += same_grille(c, found.best) ? 1 : 0;
    return finding >= 2;
}

// Every probe had the same restarts, or every key, and the gain compares boards of any size
// and block count alike, where their scores do not (a board of several blocks takes padding
// only in its last one). The models of the languages are each a distribution over the same
// letters, so within one size the likelihoods compare as they are. Equal figures keep the
// earlier probe: the likelier language and the larger size.
const Probe& likeliest(const std::vector<Probe>& probes) {
    const Probe* chosen = &probes.front();
    double chosen_gain = -std::numeric_limits<double>::infinity();
    for (const Probe& probe : probes) {
        if (probe.found.best.holes.empty()) continue;
        const double gain = probe.board->gain.of(probe.board->problem, probe.found.best.holes,
                                                 probe.found.best.convention);
        if (chosen->found.best.holes.empty() || gain > chosen_gain) {
            chosen = &probe;
            chosen_gain = gain;
        }
    }
    for (const Probe& probe : probes)
        if (!probe.found.best.holes.empty() &&
            probe.board->problem.reading.side() == chosen->board->problem.reading.side() &&
            probe.found.best.score > chosen->found.best.score)
            chosen = &probe;
    return *chosen;
}

std::pair<std::vector<std::uint8_t>, std::vector<CrackAlternative>> CrackJob::readings_of(
    const PreparedBoard& board, const Candidate& found) const {
    const Problem& problem = board.problem;
    struct Read {
        int quarter_turns;
        CrackAlternative alternative;
    };
    std::vector<Candidate> grilles;
    for (Convention convention : readings_) {
        // The board tells how a cut-out centre is read.
        convention.centre = problem.reading.centre().value_or(convention.centre);
        for (int k = 0; k < 4; ++k)
            grilles.push_back({turned(found.holes, k), convention});
    }
    const std::vector<double> scores = start_scores(problem, grilles, board.options.limits.threads);
    std::vector<Read> reads;
    for (std::size_t i = 0; i < grilles.size(); ++i) {
        const Candidate& grille = grilles[i];
        std::u16string text = text_read(problem.reading, grille);
        reads.push_back({static_cast<int>(i % 4), {grille.convention, scores[i], std::move(text)}});
    }
    // Equal scores keep the search's own reading first.
    std::stable_sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) {
        return a.alternative.score > b.alternative.score;
    });
    // Locked holes hold in the key at start position 0, so with locks the key stays as found
    // and the starts are counted from it.
    const int best_turns = any_locked(board.options.locked) ? 0 : reads.front().quarter_turns;
    std::vector<CrackAlternative> alternatives;
    for (auto& read : reads) {
        read.alternative.convention.start =
            start_of(read.quarter_turns - best_turns, read.alternative.convention.turn);
        alternatives.push_back(std::move(read.alternative));
    }
    return {turned(found.holes, best_turns), std::move(alternatives)};
}

double confidence_of(const std::vector<CrackAlternative>& readings) {
    double total = 0;
    for (const auto& r : readings)
        total +=
            portable::pow10((r.score - readings.front().score) / weights::confidence_temperature);
    return 1.0 / total;
}

}  // namespace velmar::solver
