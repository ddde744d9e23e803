// Runs a crack's plan: probes every board alike, lets the judge choose the likeliest, and
// searches that one to the end within what is left of the time limit.

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

#include "solver/crack.h"
#include "solver/crack_judge.h"
#include "solver/crack_plan.h"

namespace velmar::solver {

CrackReport CrackJob::run(StopToken stop, SearchProgress* progress) const {
    if (boards_.size() == 1) {
        const PreparedBoard& board = boards_.front();
        return report_of(board, search(board.problem, board.options, std::move(stop), progress));
    }
    // A wrong size never reaches the stopping rule, as its restarts find different garbage,
    // so every board is probed alike and only the one the judge chooses is searched to the
    // end.
    const auto started = Clock::now();
    // The run's limits, its time counted from its start unless the caller counted earlier:
    // the full search keeps them, so that the run has one deadline.
    SearchLimits limits = boards_.front().options.limits;
    limits.counted_from = limits.counted_from.value_or(started);
    const std::optional<Clock::time_point> deadline = limits.deadline(started);
    const auto stopped = [&] {
        return stop.stop_requested() || (deadline && Clock::now() >= *deadline);
    };
    // A grille that a probe confirmed is read in every language of its size, and the one that
    // reads it best is reported: related languages find the same grille, so their probes are
    // left out (see Step 1).
    std::vector<int> confirmed_sizes;
    const auto is_confirmed = [&](int size) {
        return std::find(confirmed_sizes.begin(), confirmed_sizes.end(), size) !=
               confirmed_sizes.end();
    };
    const auto finish = [&](const PreparedBoard& board, SearchResult found) {
        found.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const PreparedBoard* reading = &board;
        if (!found.best.holes.empty() && is_confirmed(board.problem.reading.size())) {
            double best = -std::numeric_limits<double>::infinity();
            for (const PreparedBoard& other : boards_) {
                if (other.problem.reading.size() != board.problem.reading.size()) continue;
                const double value = Objective(other.problem, found.best.convention)
                                         .reading_score(found.best.holes)
                                         .value;
                if (value > best || (value == best && &other == &board)) {
                    best = value;
                    reading = &other;
                }
            }
        }
        return report_of(*reading, found);
    };
    // Step 1. Probe every board (each language, likeliest first, and each of its sizes,
    // largest first) but those of a size whose grille a likelier language's probe confirmed,
    // with the first restarts of its search (the
    // same restarts, from the same seed, as the full search begins with). A size up to 3 is
    // probed by trying every key, its full search (four times as long with --auto, about
    // a second for each convention). The first probe runs even after a stop request, so
    // that there is a reading to report.
    std::vector<Probe> probes;
    std::size_t left_out = 0;
    const bool several_languages = languages().size() > 1;
    for (const PreparedBoard& board : boards_) {
        if (several_languages && is_confirmed(board.problem.reading.size())) {
            ++left_out;
            continue;
        }
        const SearchOptions options = probe_options(board, deadline, boards_.size());
        SearchResult found = search(board.problem, options, stop, progress);
        const bool whole = found.end == SearchEnd::agreed || found.end == SearchEnd::exhausted ||
                           (found.end == SearchEnd::restart_limit &&
                            options.limits.max_restarts == board.options.limits.max_restarts);
        if (several_languages && confirms(found))
            confirmed_sizes.push_back(board.problem.reading.size());
        probes.push_back({&board, std::move(found), whole});
        if (stopped()) break;
    }

    // Step 2. The judge chooses the likeliest board from the probes.
    const Probe* chosen = &likeliest(probes);
    const bool all_probed = probes.size() + left_out == boards_.size() && !stop.stop_requested();
    if (chosen->whole && all_probed) return finish(*chosen->board, chosen->found);
    if (stopped()) {
        // The board was chosen from the probes that ran, so the run was cut short.
        SearchResult found = chosen->found;
        found.end = stop.stop_requested() ? SearchEnd::interrupted : SearchEnd::time_limit;
        return finish(*chosen->board, std::move(found));
    }

    // Step 3. The full search on that board alone, in what is left of the time limit, going
    // on from the restarts its probe completed. Cut short before it finds better, it keeps
    // the probe's reading.
    SearchOptions options = chosen->board->options;
    options.limits = limits;
    options.resumed = chosen->found.completed;
    SearchResult found = search(chosen->board->problem, options, stop, progress);
    if (found.best.holes.empty() || found.best.score < chosen->found.best.score) {
        const SearchEnd end = found.end;
        found = chosen->found;
        found.end = end;
    }
    return finish(*chosen->board, std::move(found));
}

}  // namespace velmar::solver
