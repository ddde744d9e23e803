#pragma once

// The limits a user sets on a crack, carried unchanged from the command line and the
// workbench through the crack request to the annealer: their defaults are here and
// nowhere else, and so is the deadline they give.

#include <chrono>
#include <cstdint>
#include <optional>

namespace velmar::solver {

using Clock = std::chrono::steady_clock;

struct SearchLimits {
    // The search threads; the programs' default is threads_per_core(). The same seed gives
    // the same answer on any number of them (see search.h), but for a time limit.
    int threads = 1;
    std::uint64_t seed = 0;
    double time_limit_seconds = 0;  // 0 means none
    // When the time limit counts from: the start of the search unless the caller set it
    // earlier (the command line counts from its own start, the tables' loading included).
    std::optional<Clock::time_point> counted_from;
    std::uint64_t max_restarts = 0;  // 0 means no limit
    // The stopping rule stops once the best grille found so far has been found by this
    // many restarts; it never looks at the answer.
    int agreement = 3;

    // The deadline of a search that starts at `started`: the time limit after counted_from
    // (or `started`); none without a limit.
    std::optional<Clock::time_point> deadline(Clock::time_point started) const {
        if (time_limit_seconds <= 0) return std::nullopt;
        return counted_from.value_or(started) +
               std::chrono::duration_cast<Clock::duration>(
                   std::chrono::duration<double>(time_limit_seconds));
    }
};

// One search thread for each core, at least one (one in a build without threads): the
// programs' default.
int threads_per_core();

}  // namespace velmar::solver
