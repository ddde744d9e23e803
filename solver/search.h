#pragma once

#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "reading.h"
#include "scorer.h"

namespace velmar::solver {

// One grille and reading with its score.
struct Candidate {
    std::vector<std::uint8_t> holes;  // see Reading::read
    Convention convention;
    // log10 likelihood with the padding: a spaced text read forwards and backwards, a
    // letters-only text read as words with its gaps put back; what tells the four turns
    // of one grille apart.
    double score = -1e300;
    int text_length = 0;
    friend bool same_grille(const Candidate& a, const Candidate& b) {
        return a.holes == b.holes && a.convention == b.convention;
    }
};

// Up to this size every key is tried (4^9 = 262,144 at size 3); above it the annealer runs.
inline constexpr int largest_exhaustive_size = 3;

struct SearchOptions {
    int threads = 1;
    std::uint64_t seed = 0;
    double time_limit_seconds = 0;  // 0: none
    // The stopping rule: stop once the best grille found so far has been found by this
    // many restarts; it never looks at the answer.
    int agreement = 3;
    std::uint64_t max_restarts = 0;  // 0: no limit
    std::vector<Convention> conventions{Convention{}};
    // The turning direction is not known: each restart's grille is also read turning the
    // other way. Both directions read the same four blocks, in another order, so a search
    // under one direction finds the grille of either.
    bool either_turn = false;
    std::vector<std::u16string> cribs;  // words the text is known to hold
};

enum class SearchEnd { agreed, exhausted, restart_limit, time_limit, interrupted };

struct SearchResult {
    Candidate best;
    std::vector<Candidate> candidates;  // the ten best of an exhaustive search, best first
    std::uint64_t restarts = 0;
    double seconds = 0;
    SearchEnd end = SearchEnd::agreed;
};

// What a running search has found so far, for a live status; safe to read from any thread.
class SearchProgress {
public:
    struct Snapshot {
        std::uint64_t restarts = 0;
        bool found = false;
        Candidate best;
    };
    void report(const Candidate& candidate, bool finished_restart);
    Snapshot snapshot() const;

private:
    mutable std::mutex mutex_;
    Snapshot state_;
};

// Everything the search needs about one cryptogram.
struct Problem {
    Reading reading;
    const Scorer* scorer;
    std::vector<Code> cryptogram;  // encoded by the scorer
    std::vector<std::vector<Code>> cribs;
};

// How each restart ends: of the four turns of `holes` (read in `convention`, and in the
// other direction as well when `either_turn`), the one whose reading scores best on the
// start-position score, with single holes moved while that helps the reading chosen.
Candidate settle(const Problem& problem, Convention convention, bool either_turn,
                 const std::vector<std::uint8_t>& holes);

// Annealing with restarts, several threads, until the stopping rule, the time limit,
// the restart limit or a stop request; for N <= 3 every key. A stop request or the time
// limit gives the best found so far.
SearchResult search(const Problem& problem, const SearchOptions& options, std::stop_token stop,
                    SearchProgress* progress = nullptr);

}  // namespace velmar::solver
