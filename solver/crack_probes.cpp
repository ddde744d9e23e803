// Runs a crack's plan: probes every board alike, lets the judge choose the likeliest, and
// searches that one to the end within what is left of the time limit; and goes on with a run
// that a stop request ended.

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>

#include "solver/crack.h"
#include "solver/crack_judge.h"
#include "solver/crack_plan.h"
#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

CrackReport CrackJob::report_read(const PreparedBoard& board, const SearchResult& found,
                                  bool size_confirmed) const {
    const PreparedBoard* reading = &board;
    if (!found.best.holes.empty() && size_confirmed) {
        double best = -std::numeric_limits<double>::infinity();
        for (const PreparedBoard& other : boards_) {
            if (other.problem.reading.side() != board.problem.reading.side()) continue;
            const double value = Objective(other.problem, found.best.convention)
                                     .reading_score(found.best.holes)
                                     .value;
            if (value > best || (value == best && &other == &board)) {
                best = value;
                reading = &other;
            }
        }
    }
    if (found.best.holes.empty() || !reading->problem.reading.has_centre())
        return report_of(*reading, found);
    return read_centre(*reading, found);
}

CrackReport CrackJob::read_centre(const PreparedBoard& board, const SearchResult& found) const {
    // The search read the centre one way; the grille it found is settled in each other way
    // (a board of every key is searched again), and the likeliest reading reported. A centre
    // not cut out takes a null in every block, whose chance its reading pays, as the
    // cut-out centre's letter is paid by the language.
    const auto null_cost = [&](const PreparedBoard& b) {
        return b.problem.reading.centre_cut()
                   ? 0.0
                   : weights::padding_cost * static_cast<double>(b.problem.reading.blocks());
    };
    const PreparedBoard* chosen = &board;
    SearchResult best = found;
    double best_value =
        Objective(board.problem, found.best.convention).start_score(found.best.holes);
    for (const PreparedBoard& other : centre_boards_) {
        if (other.language != board.language ||
            other.problem.reading.side() != board.problem.reading.side())
            continue;
        SearchResult read = found;
        Convention convention = found.best.convention;
        convention.centre = other.options.conventions.front().centre;
        // A search cut short must end at once: the grille is only read each way.
        if (found.end == SearchEnd::interrupted || found.end == SearchEnd::time_limit) {
            read.best.convention = convention;
            read.best.score = Objective(other.problem, convention).start_score(found.best.holes);
        } else if (is_exhaustive(other.problem.reading)) {
            read = search(other.problem, other.options, {});
            read.seconds = found.seconds;
            if (read.best.holes.empty()) continue;
        } else {
            read.best = settle(other.problem, convention, other.options.either_turn,
                               found.best.holes, other.options.locked);
        }
        // Settling scores as the search does; the readings are compared as judged.
        const double value =
            Objective(other.problem, read.best.convention).start_score(read.best.holes) +
            null_cost(other);
        if (value > best_value) {
            best_value = value;
            chosen = &other;
            best = std::move(read);
        }
    }
    return report_of(*chosen, best);
}

CrackReport CrackJob::search_on(const CrackResumePoint& from, const SearchLimits& limits,
                                std::optional<Clock::time_point> started, StopToken stop,
                                SearchProgress* progress) const {
    const PreparedBoard& board = boards_[from.board];
    SearchOptions options = board.options;
    options.limits = limits;
    options.resumed = from.completed;
    SearchResult found = search(board.problem, options, std::move(stop), progress);
    std::optional<CrackResumePoint> next;
    if (found.end == SearchEnd::interrupted) {
        next = from;
        next->completed = found.completed;
    }
    // Cut short before it finds better, the search keeps the probe's reading.
    if (from.probe && (found.best.holes.empty() || found.best.score < from.probe->best.score)) {
        const SearchEnd end = found.end;
        found = *from.probe;
        found.end = end;
    }
    if (started) found.seconds = std::chrono::duration<double>(Clock::now() - *started).count();
    CrackReport report = report_read(board, found, from.size_confirmed);
    report.resume_point = std::move(next);
    return report;
}

CrackReport CrackJob::resume(const CrackReport& stopped, StopToken stop,
                             SearchProgress* progress) const {
    if (stopped.end != SearchEnd::interrupted) return stopped;
    if (!stopped.resume_point) return run(std::move(stop), progress);
    const CrackResumePoint& from = *stopped.resume_point;
    const auto of_this_board = [&](const Candidate& c) {
        return c.holes.size() ==
               static_cast<std::size_t>(boards_[from.board].problem.reading.groups());
    };
    if (from.board >= boards_.size() ||
        !std::all_of(from.completed.begin(), from.completed.end(), of_this_board) ||
        (from.probe && !from.probe->best.holes.empty() && !of_this_board(from.probe->best)) ||
        (from.probe.has_value() != (boards_.size() > 1)))
        throw std::invalid_argument(
            "the crack to resume was not stopped on a board of this cryptogram");
    SearchLimits limits = boards_.front().options.limits;
    limits.counted_from.reset();
    if (boards_.size() == 1)
        return search_on(from, limits, std::nullopt, std::move(stop), progress);
    const auto started = Clock::now();
    limits.counted_from = started;
    return search_on(from, limits, started, std::move(stop), progress);
}

CrackReport CrackJob::run(StopToken stop, SearchProgress* progress) const {
    if (boards_.size() == 1)
        return search_on({}, boards_.front().options.limits, std::nullopt, std::move(stop),
                         progress);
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
        return report_read(board, found, is_confirmed(board.problem.reading.side()));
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
        if (several_languages && is_confirmed(board.problem.reading.side())) {
            ++left_out;
            continue;
        }
        const SearchOptions options = probe_options(board, deadline, boards_.size());
        SearchResult found = search(board.problem, options, stop, progress);
        const bool whole = found.end == SearchEnd::agreed || found.end == SearchEnd::exhausted ||
                           (found.end == SearchEnd::restart_limit &&
                            options.limits.max_restarts == board.options.limits.max_restarts);
        if (several_languages && confirms(found))
            confirmed_sizes.push_back(board.problem.reading.side());
        probes.push_back({&board, std::move(found), whole});
        if (stopped()) break;
    }

    // Step 2. The judge chooses the likeliest board from the probes.
    const Probe* chosen = &likeliest(probes);
    const bool all_probed = probes.size() + left_out == boards_.size() && !stop.stop_requested();
    if (chosen->whole && all_probed) return finish(*chosen->board, chosen->found);
    if (stopped()) {
        // The board was chosen from the probes that ran, so the run was cut short; the judge
        // might choose another after the rest, so a resumed run starts over.
        SearchResult found = chosen->found;
        found.end = stop.stop_requested() ? SearchEnd::interrupted : SearchEnd::time_limit;
        return finish(*chosen->board, std::move(found));
    }

    // Step 3. The full search on that board alone, in what is left of the time limit, going
    // on from the restarts its probe completed. Cut short before it finds better, it keeps
    // the probe's reading.
    CrackResumePoint from;
    from.board = static_cast<std::size_t>(chosen->board - boards_.data());
    from.completed = chosen->found.completed;
    from.probe = chosen->found;
    from.size_confirmed = is_confirmed(chosen->board->problem.reading.side());
    return search_on(from, limits, started, std::move(stop), progress);
}

}  // namespace velmar::solver
