#include "solver/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/random_source.h"
#include "solver/parallel.h"
#include "solver/portable_math.h"
#include "solver/scoring/objective.h"

namespace velmar::solver {

namespace {

using Clock = std::chrono::steady_clock;
using Rng = std::mt19937_64;

// Each restart draws from its own generator, derived from the seed and the restart's
// number, so that the result does not depend on which thread ran it.
Rng restart_generator(std::uint64_t seed, std::uint64_t restart) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                           static_cast<std::uint32_t>(restart),
                           static_cast<std::uint32_t>(restart >> 32)};
    return Rng(sequence);
}

Candidate make_candidate(std::vector<std::uint8_t> holes, Convention convention, TextScore s) {
    return Candidate{std::move(holes), convention, s.value, s.text_length};
}

// The annealer's schedule: how long a restart runs, how it cools and which moves it draws.
// The iterations, temperatures and moves were tuned on held-out English at N = 10, where
// about a third of the restarts end on the key; the figures of that tuning were not
// recorded.
struct AnnealSchedule {
    // The shortest restart runs this many iterations for each group of the board, and
    // these more whatever its size.
    double iterations_per_group = 1000.0;
    double iterations_besides = 20000;
    // The temperature falls geometrically from the first to the last over a restart.
    double start_temperature = 3.0;
    double end_temperature = 0.7;
    // Each move draws a number below move_draws: below turn_hole_draws it turns one hole,
    // from there below swap_holes_draws it swaps two holes, and above that it turns the
    // whole key (85 %, 14 % and 1 %).
    int move_draws = 100;
    int turn_hole_draws = 85;
    int swap_holes_draws = 99;
    // Each restart runs a little longer than the one before, one shortest length more every
    // restarts_per_length restarts, up to longest_restart times the shortest. Most
    // cryptograms fall to the short ones; a few passages at N = 15 are found by almost no
    // short restart but by most long ones (one of eight held-out passages: no agreement in
    // 289 short restarts, solved in 44 growing ones; the median of those eight fell from
    // 31 s to 16 s).
    double restarts_per_length = 16.0;
    double longest_restart = 4.0;
};

constexpr AnnealSchedule schedule;

// A restart anneals this many times as long as the shortest (see AnnealSchedule).
double restart_length(std::uint64_t restart) {
    return std::min(schedule.longest_restart,
                    1.0 + static_cast<double>(restart) / schedule.restarts_per_length);
}

// A stop check answers whether the search must stop now: on the caller's stop request, once
// the search itself has settled (`settled`, when given), or at the deadline.
class StopCheck {
public:
    StopCheck(StopToken stop, std::optional<Clock::time_point> deadline,
              const std::atomic<bool>* settled = nullptr)
        : stop_(std::move(stop)), deadline_(deadline), settled_(settled) {}
    bool operator()() const {
        return (settled_ && settled_->load(std::memory_order_acquire)) || stop_.stop_requested() ||
               (deadline_ && Clock::now() >= *deadline_);
    }

private:
    StopToken stop_;
    std::optional<Clock::time_point> deadline_;
    const std::atomic<bool>* settled_;
};

// How many annealing moves or keys go between two stop checks. Each reads the whole text, so
// the longer the cryptogram the more often the search looks: a stop is seen within about
// 16,384 characters read (a fraction of a millisecond), and on a short cryptogram the clock
// is read only every 256th move.
long moves_between_checks(int length) {
    return std::clamp(16384L / std::max(1L, static_cast<long>(length)), 1L, 256L);
}

// The groups a search may set, in their order: every group but the locked ones.
std::vector<std::size_t> free_groups(std::size_t groups, const std::vector<int>& locked) {
    std::vector<std::size_t> free;
    for (std::size_t g = 0; g < groups; ++g)
        if (locked.empty() || locked[g] < 0) free.push_back(g);
    return free;
}

void keep_locks(std::vector<std::uint8_t>& holes, const std::vector<int>& locked) {
    for (std::size_t g = 0; g < locked.size() && g < holes.size(); ++g)
        if (locked[g] >= 0) holes[g] = static_cast<std::uint8_t>(locked[g] & 3);
}

// A climb moves single holes of the `free` groups while that raises `value`, the
// objective's value of `holes`; it returns true when any move did.
template <typename Objective>
bool climb(std::vector<std::uint8_t>& holes, double& value, Objective objective,
           const std::vector<std::size_t>& free, const StopCheck& stop) {
    bool any = false;
    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t i = 0; i < free.size() && !stop(); ++i) {
            const std::size_t g = free[i];
            const std::uint8_t old = holes[g];
            // On a long cryptogram one reading takes milliseconds: a stop is seen between two.
            for (int d = 1; d < 4 && !stop(); ++d) {
                holes[g] = static_cast<std::uint8_t>((old + d) & 3);
                const double next = objective(holes);
                if (next > value) {
                    value = next;
                    improved = any = true;
                    break;
                }
                holes[g] = old;
            }
        }
    }
    return any;
}

// This climb raises the language score, as the annealing does.
bool climb(Objective& objective, std::vector<std::uint8_t>& holes,
           const std::vector<std::size_t>& free, const StopCheck& stop) {
    double value = objective.score(holes).value;
    return climb(
        holes, value, [&](const std::vector<std::uint8_t>& h) { return objective.score(h).value; },
        free, stop);
}

Candidate settle(const Problem& problem, Convention convention, bool either_turn,
                 std::vector<std::uint8_t> holes, const std::vector<int>& locked,
                 const StopCheck& stop) {
    keep_locks(holes, locked);
    const std::vector<std::size_t> free = free_groups(holes.size(), locked);
    // A locked hole holds at start position 0 only, so with any lock the grille keeps its turn.
    const int turns = any_locked(locked) ? 1 : 4;
    // The start position (and the direction, when it is not known) is told only by the joins
    // of the blocks, the text's ends and the padding, so take the best of the turns.
    std::vector<Convention> conventions_tried{convention};
    if (either_turn)
        conventions_tried.push_back(
            {convention.turn == Turn::clockwise ? Turn::counterclockwise : Turn::clockwise,
             convention.start, convention.reverse});
    Convention best_convention = convention;
    std::vector<std::uint8_t> chosen = holes;
    double best_start = impossible_score;
    // After a stop the grille is only read, in the first convention, as it is: on a long
    // cryptogram every reading takes milliseconds, and a stopped search must end at once.
    for (const Convention tried : conventions_tried) {
        if (best_start > impossible_score && stop()) break;
        Objective objective(problem, tried, Objective::Use::searching);
        std::vector<std::uint8_t> holes_read = holes;
        double start = objective.start_score(holes_read);
        // The annealed grille was fitted to one order of the blocks, false joins and all;
        // read in another turn or direction, a hole or two near the joins may fit better
        // elsewhere. Climb in the order chosen, then choose again, until the turn holds.
        for (int round = 0; round < 4 && !stop(); ++round) {
            int turn = 0;
            for (int k = 1; k < turns && !stop(); ++k) {
                const double value = objective.start_score(turned(holes_read, k));
                if (value > start) {
                    start = value;
                    turn = k;
                }
            }
            if (turn == 0 && round > 0) break;
            holes_read = turned(std::move(holes_read), turn);
            if (!climb(objective, holes_read, free, stop)) break;
            start = objective.start_score(holes_read);
        }
        // Last, a climb on the start-position score itself, which also sees the word gaps
        // (letters only) or reads both ways (spaced text), mends a hole that the n-grams of
        // the language score alone put wrong by a hair. On held-out English at N = 10 it
        // mended one of 40 passages with --auto and one of 40 in the window's format, where
        // a digit of the padding had been taken into the text.
        climb(
            holes_read, start,
            [&](const std::vector<std::uint8_t>& h) { return objective.start_score(h); }, free,
            stop);
        if (start > best_start) {
            best_start = start;
            best_convention = tried;
            chosen = std::move(holes_read);
        }
    }
    const TextScore s = Objective(problem, best_convention).reading_score(chosen);
    return make_candidate(std::move(chosen), best_convention, {best_start, s.text_length});
}

// A restart's outcome. One cut short while it annealed is not settled: its candidate holds
// the annealer's own score, and the search settles only the best of them (see search()).
struct RestartOutcome {
    Candidate candidate;
    bool complete;
    bool settled;
};

// An annealing move is one of three kinds, each undone in its own way when it is refused.
enum class MoveKind { turn_hole, swap_holes, turn_key };

// The annealer moves only the free groups' holes (at least one), and with any lock never
// turns the whole key.
RestartOutcome anneal(const Problem& problem, Convention convention, bool either_turn,
                      const std::vector<int>& locked, double length, Rng& rng,
                      const StopCheck& stop) {
    const int groups = problem.reading.groups();
    const std::vector<std::size_t> free = free_groups(static_cast<std::size_t>(groups), locked);
    const bool turns_key = !any_locked(locked);
    const int free_count = static_cast<int>(free.size());
    const auto pick_group = [&](Rng& r) {
        return free[static_cast<std::size_t>(nearly_divisionless_below(r, free.size()))];
    };
    Objective objective(problem, convention, Objective::Use::searching);

    std::vector<std::uint8_t> holes(static_cast<std::size_t>(groups));
    for (auto& h : holes)
        h = static_cast<std::uint8_t>(rng() & 3);
    keep_locks(holes, locked);
    TextScore current = objective.score(holes);
    std::vector<std::uint8_t> best_holes = holes;
    TextScore best = current;

    const long iterations = static_cast<long>(
        length * (schedule.iterations_per_group * groups + schedule.iterations_besides));
    const double cooling = portable::pow(schedule.end_temperature / schedule.start_temperature,
                                         1.0 / static_cast<double>(iterations));
    double temperature = schedule.start_temperature;
    bool complete = true;
    const long check_every = moves_between_checks(problem.reading.length());
    for (long it = 0; it < iterations; ++it, temperature *= cooling) {
        if (it % check_every == 0 && stop()) {
            complete = false;
            break;
        }
        // The draws come in this order whatever the move, so that a seed gives one search.
        const int draw = static_cast<int>(rng() % schedule.move_draws);
        const std::size_t g = pick_group(rng);
        std::size_t other = g;
        const std::uint8_t old = holes[g];
        MoveKind move = MoveKind::turn_hole;
        if (draw < schedule.turn_hole_draws || free_count == 1 ||
            (draw >= schedule.swap_holes_draws && !turns_key)) {
            holes[g] = static_cast<std::uint8_t>((old + 1 + rng() % 3) & 3);
        } else if (draw < schedule.swap_holes_draws) {
            move = MoveKind::swap_holes;
            other = pick_group(rng);
            std::swap(holes[g], holes[other]);
        } else {
            move = MoveKind::turn_key;
            holes = turned(std::move(holes), 1);
        }
        const TextScore next = objective.score(holes);
        const double delta = next.value - current.value;
        if (delta >= 0 || uniform_unit(rng) < portable::exp(delta / temperature)) {
            current = next;
            if (current.value > best.value) {
                best = current;
                best_holes = holes;
            }
            continue;
        }
        switch (move) {
            case MoveKind::turn_hole:
                holes[g] = old;
                break;
            case MoveKind::swap_holes:
                std::swap(holes[g], holes[other]);
                break;
            case MoveKind::turn_key:
                holes = turned(std::move(holes), 3);
                break;
        }
    }

    if (!complete) return {make_candidate(std::move(best_holes), convention, best), false, false};
    climb(objective, best_holes, free, stop);
    Candidate settled =
        settle(problem, convention, either_turn, std::move(best_holes), locked, stop);
    // A climb or a settling cut short by a stop did not end the restart as it would have, so
    // the stopping rule must not count it.
    return {std::move(settled), !stop(), true};
}

// The ledger keeps restart results in the order of their numbers; the stopping rule reads
// only the unbroken run from restart 0, so that the thread count and timing do not change it.
class Ledger {
public:
    Ledger(int agreement, std::uint64_t max_restarts)
        : agreement_(std::max(1, agreement)), max_restarts_(max_restarts) {}

    // Adds a finished restart; returns true when the search may stop.
    bool add(std::uint64_t restart, Candidate candidate) {
        const std::lock_guard lock(mutex_);
        note(candidate);
        if (settled_) return true;
        pending_.emplace(restart, std::move(candidate));
        while (!settled_ && !pending_.empty() && pending_.begin()->first == done_) {
            Candidate c = std::move(pending_.begin()->second);
            pending_.erase(pending_.begin());
            ++done_;
            completed_.push_back(c);
            if (!have_best_ || c.score > best_.score) {
                best_ = std::move(c);
                have_best_ = true;
                agreeing_ = 1;
            } else if (same_grille(c, best_)) {
                ++agreeing_;
            }
            if (agreeing_ >= agreement_) {
                settled_ = true;
                end_ = SearchEnd::agreed;
            } else if (max_restarts_ != 0 && done_ >= max_restarts_) {
                settled_ = true;
                end_ = SearchEnd::restart_limit;
            }
        }
        return settled_;
    }

    // Adds a restart cut short: it counts for the best so far, never for the rule.
    void add_partial(const Candidate& candidate) {
        const std::lock_guard lock(mutex_);
        note(candidate);
    }

    // Adds a restart cut short before it was settled, its score the annealer's; only the best
    // of these is kept.
    void add_unsettled(const Candidate& candidate) {
        const std::lock_guard lock(mutex_);
        ++finished_;
        if (!have_unsettled_ || candidate.score > unsettled_.score) {
            unsettled_ = candidate;
            have_unsettled_ = true;
        }
    }
    const Candidate* best_unsettled() const { return have_unsettled_ ? &unsettled_ : nullptr; }

    bool settled() const {
        const std::lock_guard lock(mutex_);
        return settled_;
    }
    SearchEnd end() const { return end_; }
    std::uint64_t done() const { return done_; }
    const Candidate& settled_best() const { return best_; }
    const Candidate& best_so_far() const { return overall_; }
    const std::vector<Candidate>& completed() const { return completed_; }
    std::uint64_t finished() const { return finished_; }

private:
    void note(const Candidate& candidate) {
        ++finished_;
        if (!have_overall_ || candidate.score > overall_.score) {
            overall_ = candidate;
            have_overall_ = true;
        }
    }

    mutable std::mutex mutex_;
    int agreement_;
    std::uint64_t max_restarts_;
    std::map<std::uint64_t, Candidate> pending_;
    std::vector<Candidate> completed_;
    std::uint64_t done_ = 0;
    std::uint64_t finished_ = 0;
    Candidate best_;
    Candidate overall_;
    Candidate unsettled_;
    bool have_best_ = false;
    bool have_overall_ = false;
    bool have_unsettled_ = false;
    int agreeing_ = 0;
    bool settled_ = false;
    SearchEnd end_ = SearchEnd::agreed;
};

// An exhaustive search tries every key of a small grille that keeps the locks in each
// convention, the keys split among the threads. Each thread keeps the best `listed` * 4 it
// read (by the language score) over all the conventions together; the threads' lists are
// pooled, ranked by the start-position score and cut to the best `listed`. Keys whose text
// misses a crib are left out when any key holds them all. `conventions` must not be empty
// (search() sees to it).
SearchResult exhaustive(const Problem& problem, const std::vector<Convention>& conventions,
                        const std::vector<int>& locked, int threads, const StopCheck& stop) {
    const int groups = problem.reading.groups();
    const std::vector<std::size_t> free = free_groups(static_cast<std::size_t>(groups), locked);
    const std::uint64_t keys = std::uint64_t{1} << (2 * free.size());
    const auto check_every =
        static_cast<std::uint64_t>(moves_between_checks(problem.reading.length()));
    std::vector<std::vector<Candidate>> found(static_cast<std::size_t>(threads));
    std::atomic<bool> interrupted{false};
    constexpr std::size_t listed = 10;
    run_on_threads(threads, [&](int t) {
        // Each thread keeps its own short list, four conventions' worth.
        auto& shortlist = found[static_cast<std::size_t>(t)];
        std::uint64_t tried = 0;
        for (const Convention convention : conventions) {
            Objective objective(problem, convention);
            std::vector<std::uint8_t> holes(static_cast<std::size_t>(groups));
            keep_locks(holes, locked);
            for (std::uint64_t key = static_cast<std::uint64_t>(t); key < keys;
                 key += static_cast<std::uint64_t>(threads)) {
                // Each thread tries a key before it first looks, so that a stop that
                // came first still leaves a grille to report.
                if (tried > 0 && (tried - 1) % check_every == 0 && stop()) {
                    interrupted = true;
                    return;
                }
                ++tried;
                for (std::size_t i = 0; i < free.size(); ++i)
                    holes[free[i]] = static_cast<std::uint8_t>((key >> (2 * i)) & 3);
                const TextScore s = objective.score(holes);
                if (shortlist.size() == listed * 4 && s.value <= shortlist.back().score) continue;
                if (!problem.cribs.empty() && !objective.holds_cribs(holes)) continue;
                // After the keys of its score tried before it, so that a tie at the end of the
                // list keeps the same key on every standard library.
                const auto place = std::upper_bound(
                    shortlist.begin(), shortlist.end(), s.value,
                    [](double value, const Candidate& c) { return value > c.score; });
                shortlist.insert(place, make_candidate(holes, convention, s));
                if (shortlist.size() > listed * 4) shortlist.pop_back();
            }
        }
    });
    // Equal scores go in key order, then in the order of the conventions, so that the lists
    // do not depend on the threads.
    const auto ranked = [&](const Candidate& a, const Candidate& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.holes != b.holes)
            return problem.reading.bits(a.holes) < problem.reading.bits(b.holes);
        return std::find(conventions.begin(), conventions.end(), a.convention) <
               std::find(conventions.begin(), conventions.end(), b.convention);
    };
    SearchResult result;
    for (auto& shortlist : found)
        result.candidates.insert(result.candidates.end(), shortlist.begin(), shortlist.end());
    std::sort(result.candidates.begin(), result.candidates.end(), ranked);
    // The short list is ranked as the annealer's results are: by the start-position score,
    // which is what tells the turns of one grille apart. On a long cryptogram each of these
    // readings takes milliseconds, so the threads share them, best language score first, and
    // once the search is stopped the first ten are enough.
    std::atomic<std::size_t> next{0};
    std::vector<char> was_read(result.candidates.size(), 0);
    // No more threads start than there are readings to share: starting hundreds slows the
    // few that read.
    const std::size_t readings =
        std::min(result.candidates.size(), interrupted ? listed : result.candidates.size());
    if (readings > 0) {
        run_on_threads(
            static_cast<int>(std::min(readings, static_cast<std::size_t>(threads))), [&](int) {
                for (std::size_t i = next++; i < result.candidates.size(); i = next++) {
                    if (i >= listed && stop()) return;
                    Candidate& c = result.candidates[i];
                    const TextScore s = Objective(problem, c.convention).reading_score(c.holes);
                    c.score = s.value;
                    c.text_length = s.text_length;
                    was_read[i] = 1;
                }
            });
    }
    // Those left unread by a stop are left out: their scores are of another kind.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < result.candidates.size(); ++i) {
        if (!was_read[i]) continue;
        if (kept != i) result.candidates[kept] = std::move(result.candidates[i]);
        ++kept;
    }
    if (kept < result.candidates.size()) {
        interrupted = true;
        result.candidates.resize(kept);
    }
    std::sort(result.candidates.begin(), result.candidates.end(), ranked);
    if (result.candidates.empty() && !problem.cribs.empty() && !interrupted) {
        // No key gives a text with every crib: fall back to the best texts without them.
        Problem without_cribs = problem;
        without_cribs.cribs.clear();
        return exhaustive(without_cribs, conventions, locked, threads, stop);
    }
    if (result.candidates.size() > listed) result.candidates.resize(listed);
    if (!result.candidates.empty()) result.best = result.candidates.front();
    result.restarts = 0;
    result.end = interrupted ? SearchEnd::interrupted : SearchEnd::exhausted;
    return result;
}

}  // namespace

void SearchProgress::report(const Candidate& candidate, bool finished_restart) {
    Snapshot state;
    {
        const std::lock_guard lock(mutex_);
        if (finished_restart) ++state_.restarts;
        if (!state_.found || candidate.score > state_.best.score) {
            state_.best = candidate;
            state_.found = true;
        }
        if (listener_) state = state_;
    }
    if (listener_) listener_(state);
}

SearchProgress::Snapshot SearchProgress::snapshot() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

}  // namespace velmar::solver

namespace velmar::solver {

std::vector<double> start_scores(const Problem& problem, const std::vector<Candidate>& grilles,
                                 int threads) {
    std::vector<double> scores(grilles.size());
    std::atomic<std::size_t> next{0};
    const auto most = static_cast<std::size_t>(std::max(1, threads));
    run_on_threads(static_cast<int>(std::min(most, grilles.size())), [&](int) {
        for (std::size_t i = next++; i < grilles.size(); i = next++)
            scores[i] = Objective(problem, grilles[i].convention).start_score(grilles[i].holes);
    });
    return scores;
}

bool any_locked(const std::vector<int>& locked) {
    return std::any_of(locked.begin(), locked.end(), [](int hole) { return hole >= 0; });
}

Candidate settle(const Problem& problem, Convention convention, bool either_turn,
                 const std::vector<std::uint8_t>& holes, const std::vector<int>& locked) {
    return settle(problem, convention, either_turn, holes, locked, StopCheck({}, std::nullopt));
}

SearchResult search(const Problem& problem, const SearchOptions& options, StopToken stop,
                    SearchProgress* progress) {
    const auto started = Clock::now();
    const std::optional<Clock::time_point> deadline = options.limits.deadline(started);
    // Set once the stopping rule is met, so that the other threads stop too.
    std::atomic<bool> rule_met{false};
    const StopCheck check(stop, deadline, &rule_met);
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };

    // An empty list of conventions means the default one, for every kind of search.
    const auto conventions =
        options.conventions.empty() ? std::vector<Convention>{Convention{}} : options.conventions;
    const int threads = usable_threads(options.limits.threads);
    const std::vector<int>& locked = options.locked;
    if (!locked.empty() && locked.size() != static_cast<std::size_t>(problem.reading.groups()))
        throw std::invalid_argument("the locks must give one entry for each group of the board");

    if (is_exhaustive(problem.reading)) {
        SearchResult result = exhaustive(problem, conventions, locked, threads, check);
        if (result.end == SearchEnd::interrupted && !stop.stop_requested())
            result.end = SearchEnd::time_limit;
        if (progress && !result.candidates.empty()) progress->report(result.best, true);
        result.seconds = seconds();
        return result;
    }

    if (!locked.empty() && free_groups(locked.size(), locked).empty()) {
        // Every group is locked: there is one grille, read in each convention.
        std::vector<std::uint8_t> holes(locked.size());
        keep_locks(holes, locked);
        SearchResult result;
        bool have = false;
        for (const Convention convention : conventions) {
            Candidate c = settle(problem, convention, options.either_turn, holes, locked, check);
            if (!have || c.score > result.best.score) {
                result.best = std::move(c);
                have = true;
            }
        }
        result.end = SearchEnd::exhausted;
        if (progress) progress->report(result.best, true);
        result.seconds = seconds();
        return result;
    }

    Ledger ledger(options.limits.agreement, options.limits.max_restarts);
    // A resumed search reads the restarts it was given as if it had just finished them.
    for (std::uint64_t restart = 0; restart < options.resumed.size(); ++restart)
        ledger.add(restart, options.resumed[static_cast<std::size_t>(restart)]);
    std::atomic<std::uint64_t> next{options.resumed.size()};
    if (!ledger.settled()) {
        run_on_threads(threads, [&](int) {
            // Every thread starts one restart even when a stop came first, so that
            // there is always a best grille so far to report.
            do {
                const std::uint64_t restart = next++;
                if (options.limits.max_restarts != 0 && restart >= options.limits.max_restarts)
                    return;
                Rng rng = restart_generator(options.limits.seed, restart);
                const Convention convention = conventions[restart % conventions.size()];
                RestartOutcome outcome = anneal(problem, convention, options.either_turn, locked,
                                                restart_length(restart), rng, check);
                if (!outcome.settled) {
                    ledger.add_unsettled(outcome.candidate);
                    return;
                }
                if (progress) progress->report(outcome.candidate, outcome.complete);
                if (!outcome.complete) {
                    ledger.add_partial(outcome.candidate);
                    return;
                }
                if (ledger.add(restart, std::move(outcome.candidate)))
                    rule_met.store(true, std::memory_order_release);
            } while (!check());
        });
    }

    SearchResult result;
    result.seconds = seconds();
    result.completed = ledger.completed();
    if (ledger.settled()) {
        result.best = ledger.settled_best();
        result.end = ledger.end();
        result.restarts = ledger.done();
    } else {
        result.best = ledger.best_so_far();
        // Settling reads the cryptogram a few times: after a stop on a long cryptogram there is
        // time for one, not one for every thread, so only the best grille of the restarts cut
        // short while they annealed is settled, to be weighed against the rest.
        if (const Candidate* unsettled = ledger.best_unsettled()) {
            Candidate settled = settle(problem, unsettled->convention, options.either_turn,
                                       unsettled->holes, locked, check);
            if (progress) progress->report(settled, false);
            if (settled.score > result.best.score) result.best = std::move(settled);
        }
        result.end = stop.stop_requested() ? SearchEnd::interrupted : SearchEnd::time_limit;
        result.restarts = ledger.finished();
    }
    return result;
}

}  // namespace velmar::solver
