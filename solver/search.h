#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "solver/reading.h"
#include "solver/scoring/objective.h"
#include "solver/scoring/score_bounds.h"
#include "solver/search_limits.h"
#include "solver/stop_token.h"

namespace velmar::solver {

// A candidate is one grille and convention with its score.
struct Candidate {
    // The holes give the turn of each group's hole (see Reading::read).
    std::vector<std::uint8_t> holes;
    // The convention is the one the holes were read in; its start stays 0.
    Convention convention;
    // The score is the start-position score (Objective::start_score), the log10 likelihood
    // with the padding that tells the four turns of one grille apart.
    double score = impossible_score;
    int text_length = 0;
    friend bool same_grille(const Candidate& a, const Candidate& b) {
        return a.holes == b.holes && a.convention == b.convention;
    }
};

// Up to this many groups every key is tried (4^9 = 262,144 at size 3; 4^6 on a side of 5);
// above it the annealer runs.
inline constexpr int most_exhaustive_groups = 9;
// The largest even size whose keys are all tried.
inline constexpr int largest_exhaustive_size = 3;
inline bool is_exhaustive(const Reading& reading) {
    return reading.groups() <= most_exhaustive_groups;
}

// The search options are the caller's limits and choices; the cribs reach the search only
// through the Problem's objective.
struct SearchOptions {
    SearchLimits limits;
    // The restarts take these conventions in turn; an empty list means the default one.
    std::vector<Convention> conventions{Convention{}};
    // When the turning direction is not known, each restart's grille is also read turning the
    // other way. Both directions read the same four blocks, in another order, so a search
    // under one direction finds the grille of either.
    bool either_turn = false;
    // The restarts 0, 1, ... that an earlier search of the same problem with the same seed,
    // conventions and direction completed (its SearchResult::completed): the search goes on
    // from the next restart, as if it had run those itself, and stops where it would have.
    std::vector<Candidate> resumed;
    // The locked groups: empty for none, else one entry for each group of the board (in
    // Reading's order), the member 0..3 that is the group's hole in the key at start
    // position 0, or -1 for a group the search is free to set. Every grille the search
    // reads keeps the locked holes, so with any lock it never turns the grille to another
    // start; with every group locked it reads that one grille and ends.
    std::vector<int> locked;
};

enum class SearchEnd { agreed, exhausted, restart_limit, time_limit, interrupted };

struct SearchResult {
    Candidate best;
    // An exhaustive search lists its ten best candidates here, best first.
    std::vector<Candidate> candidates;
    std::uint64_t restarts = 0;
    double seconds = 0;
    SearchEnd end = SearchEnd::agreed;
    // An annealed search's restarts that the stopping rule read, in their order from restart
    // 0, for a later search to resume from (SearchOptions::resumed).
    std::vector<Candidate> completed;
};

// The progress holds what a running search has found so far, for a live status; it is safe
// to read from any thread.
class SearchProgress {
public:
    struct Snapshot {
        std::uint64_t restarts = 0;
        bool found = false;
        Candidate best;
    };
    SearchProgress() = default;
    // `listener` is told of every report, with the state it left, on the thread that made it
    // (the search's), for a caller that cannot poll: a page updates its status there, a test
    // requests a stop after so many restarts.
    explicit SearchProgress(std::function<void(const Snapshot&)> listener)
        : listener_(std::move(listener)) {}
    void report(const Candidate& candidate, bool finished_restart);
    Snapshot snapshot() const;

private:
    mutable std::mutex mutex_;
    Snapshot state_;
    std::function<void(const Snapshot&)> listener_;
};

// Settling is how each restart ends: it returns, of the four turns of `holes` (read in
// `convention`, and in the other direction as well when `either_turn`), the one whose
// reading scores best on the start-position score, with single holes moved while that helps
// the reading chosen. With any group locked (see SearchOptions::locked) it keeps the locked
// holes and the turn given, and moves only the free holes.
Candidate settle(const Problem& problem, Convention convention, bool either_turn,
                 const std::vector<std::uint8_t>& holes, const std::vector<int>& locked = {});

// Returns the start-position score (Objective::start_score) of each of `grilles`, each read in
// its convention; on a long cryptogram every reading takes milliseconds, so up to `threads`
// threads share them.
std::vector<double> start_scores(const Problem& problem, const std::vector<Candidate>& grilles,
                                 int threads);

// Returns whether `locked` (as SearchOptions::locked) locks any group.
bool any_locked(const std::vector<int>& locked);

// The search anneals with restarts on several threads until the stopping rule, the time
// limit, the restart limit or a stop request; on a board of at most most_exhaustive_groups groups
// it tries every key. A stop request or the time limit gives the best found so far.
SearchResult search(const Problem& problem, const SearchOptions& options, StopToken stop,
                    SearchProgress* progress = nullptr);

}  // namespace velmar::solver
