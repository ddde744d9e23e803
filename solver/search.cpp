#include "search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <thread>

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

// A crib found anywhere in the text is worth this much per letter, enough to prefer a
// text that holds it without drowning the language score.
constexpr double crib_weight = 1.5;

class Evaluator {
public:
    Evaluator(const Problem& problem, Convention convention)
        : problem_(problem),
          convention_(convention),
          text_(problem.cryptogram.size()),
          prefix_(problem.cryptogram.size() + 1) {}

    TextScore evaluate(const std::vector<std::uint8_t>& holes) {
        problem_.reading.read(holes, convention_, problem_.cryptogram.data(), text_.data());
        TextScore s =
            problem_.scorer->score(text_.data(), static_cast<int>(text_.size()), prefix_.data());
        for (const auto& crib : problem_.cribs)
            if (contains(crib)) s.value += crib_weight * static_cast<double>(crib.size());
        return s;
    }

    // The score that tells the four turns of one grille apart (see Scorer::start_score),
    // with the padding's share.
    double start_score(const std::vector<std::uint8_t>& holes) {
        const TextScore forward = evaluate(holes);
        const int end = forward.text_length;
        return forward.value - prefix_[static_cast<std::size_t>(end)] +
               problem_.scorer->start_score(text_.data(), end);
    }

    bool holds_cribs(const std::vector<std::uint8_t>& holes) {
        problem_.reading.read(holes, convention_, problem_.cryptogram.data(), text_.data());
        return std::all_of(problem_.cribs.begin(), problem_.cribs.end(),
                           [&](const auto& crib) { return contains(crib); });
    }

private:
    bool contains(const std::vector<Code>& crib) const {
        auto same = [](Code a, Code b) { return (a & symbol_mask) == (b & symbol_mask); };
        return std::search(text_.begin(), text_.end(), crib.begin(), crib.end(), same) !=
               text_.end();
    }

    const Problem& problem_;
    Convention convention_;
    std::vector<Code> text_;
    std::vector<double> prefix_;
};

Candidate make_candidate(std::vector<std::uint8_t> holes, Convention convention, TextScore s) {
    return Candidate{std::move(holes), convention, s.value, s.text_length};
}

// The same grille turned: all four turns read the same blocks in another order.
std::vector<std::uint8_t> turned(std::vector<std::uint8_t> holes, int quarter_turns) {
    for (auto& h : holes)
        h = static_cast<std::uint8_t>((h + quarter_turns) & 3);
    return holes;
}

// How long a restart anneals, as a multiple of the shortest: each restart a little longer
// than the one before, up to four times. Most cryptograms fall to the short ones; a few
// passages at N = 15 are found by almost no short restart but by most long ones (one of
// eight held-out passages: no agreement in 289 short restarts, solved in 44 growing ones;
// the median of those eight fell from 31 s to 16 s).
double restart_length(std::uint64_t restart) {
    return std::min(4.0, 1.0 + static_cast<double>(restart) / 16.0);
}

class StopCheck {
public:
    StopCheck(std::stop_token stop, std::optional<Clock::time_point> deadline)
        : stop_(std::move(stop)), deadline_(deadline) {}
    bool operator()() const {
        return stop_.stop_requested() || (deadline_ && Clock::now() >= *deadline_);
    }

private:
    std::stop_token stop_;
    std::optional<Clock::time_point> deadline_;
};

// Moves single holes while that raises `value`, the objective's value of `holes`; true
// when any move did.
template <typename Objective>
bool climb(std::vector<std::uint8_t>& holes, double& value, Objective objective,
           const StopCheck& stop) {
    bool any = false;
    for (bool improved = true; improved;) {
        improved = false;
        for (std::size_t g = 0; g < holes.size() && !stop(); ++g) {
            const std::uint8_t old = holes[g];
            for (int d = 1; d < 4; ++d) {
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

// The same on the language score, which the annealing raises.
bool climb(Evaluator& evaluator, std::vector<std::uint8_t>& holes, const StopCheck& stop) {
    double value = evaluator.evaluate(holes).value;
    return climb(
        holes, value,
        [&](const std::vector<std::uint8_t>& h) { return evaluator.evaluate(h).value; }, stop);
}

Candidate settle(const Problem& problem, Convention convention, bool either_turn,
                 const std::vector<std::uint8_t>& holes, const StopCheck& stop) {
    // The start position (and the direction, when it is not known): only the joins of the
    // blocks, the text's ends and the padding tell the turns apart, so take the best of them.
    std::vector<Convention> readings{convention};
    if (either_turn)
        readings.push_back(
            {convention.turn == Turn::clockwise ? Turn::counterclockwise : Turn::clockwise,
             convention.reverse});
    Convention best_reading = convention;
    std::vector<std::uint8_t> chosen = holes;
    double best_start = -1e300;
    for (const Convention reading : readings) {
        Evaluator judge(problem, reading);
        std::vector<std::uint8_t> holes_read = holes;
        double start = judge.start_score(holes_read);
        // The annealed grille was fitted to one order of the blocks, false joins and all;
        // read in another turn or direction, a hole or two near the joins may fit better
        // elsewhere. Climb in the order chosen, then choose again, until the turn holds.
        for (int round = 0; round < 4; ++round) {
            int turn = 0;
            for (int k = 1; k < 4; ++k) {
                const double value = judge.start_score(turned(holes_read, k));
                if (value > start) {
                    start = value;
                    turn = k;
                }
            }
            if (turn == 0 && round > 0) break;
            holes_read = turned(std::move(holes_read), turn);
            if (!climb(judge, holes_read, stop)) break;
            start = judge.start_score(holes_read);
        }
        // Last, a climb on the start-position score itself, which also sees the word gaps
        // (letters only) or reads both ways (spaced text): it mends a hole that the plain
        // n-grams put wrong by a hair. On held-out English at N = 10 it mended one of 40
        // passages with --auto and one of 40 in the window's format, where a digit of the
        // padding had been taken into the text.
        climb(
            holes_read, start,
            [&](const std::vector<std::uint8_t>& h) { return judge.start_score(h); }, stop);
        if (start > best_start) {
            best_start = start;
            best_reading = reading;
            chosen = std::move(holes_read);
        }
    }
    TextScore s = Evaluator(problem, best_reading).evaluate(chosen);
    s.value = best_start;
    return make_candidate(std::move(chosen), best_reading, s);
}

struct RestartOutcome {
    Candidate candidate;
    bool complete;
};

RestartOutcome anneal(const Problem& problem, Convention convention, bool either_turn,
                      double length, Rng& rng, const StopCheck& stop) {
    const int groups = problem.reading.groups();
    Evaluator evaluator(problem, convention);
    std::uniform_int_distribution<int> pick_group(0, groups - 1);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);

    std::vector<std::uint8_t> holes(static_cast<std::size_t>(groups));
    for (auto& h : holes)
        h = static_cast<std::uint8_t>(rng() & 3);
    TextScore current = evaluator.evaluate(holes);
    std::vector<std::uint8_t> best_holes = holes;
    TextScore best = current;

    // Tuned on held-out English at N = 10: about a third of the restarts end on the key.
    const long iterations = static_cast<long>(length * (1000.0 * groups + 20000));
    const double start_temperature = 3.0;
    const double end_temperature = 0.7;
    const double cooling =
        std::pow(end_temperature / start_temperature, 1.0 / static_cast<double>(iterations));
    double temperature = start_temperature;
    bool complete = true;
    for (long it = 0; it < iterations; ++it, temperature *= cooling) {
        if ((it & 255) == 0 && stop()) {
            complete = false;
            break;
        }
        const int move = static_cast<int>(rng() % 100);
        const int g = pick_group(rng);
        int other = g;
        const std::uint8_t old = holes[static_cast<std::size_t>(g)];
        if (move < 85 || groups == 1) {
            holes[static_cast<std::size_t>(g)] =
                static_cast<std::uint8_t>((old + 1 + rng() % 3) & 3);
        } else if (move < 99) {
            other = pick_group(rng);
            std::swap(holes[static_cast<std::size_t>(g)], holes[static_cast<std::size_t>(other)]);
        } else {
            holes = turned(std::move(holes), 1);
            other = -1;
        }
        const TextScore next = evaluator.evaluate(holes);
        const double delta = next.value - current.value;
        if (delta >= 0 || uniform(rng) < std::exp(delta / temperature)) {
            current = next;
            if (current.value > best.value) {
                best = current;
                best_holes = holes;
            }
        } else if (other == -1) {
            holes = turned(std::move(holes), 3);
        } else if (other != g) {
            std::swap(holes[static_cast<std::size_t>(g)], holes[static_cast<std::size_t>(other)]);
        } else {
            holes[static_cast<std::size_t>(g)] = old;
        }
    }

    if (complete) climb(evaluator, best_holes, stop);
    return {settle(problem, convention, either_turn, best_holes, stop), complete};
}

// Restart results in the order of their numbers; the stopping rule reads only the
// unbroken run from restart 0, so that the thread count and timing do not change it.
class Ledger {
public:
    Ledger(int agreement, std::uint64_t max_restarts)
        : agreement_(std::max(1, agreement)), max_restarts_(max_restarts) {}

    // A finished restart. Returns true when the search may stop.
    bool add(std::uint64_t restart, Candidate candidate) {
        const std::lock_guard lock(mutex_);
        note(candidate);
        if (settled_) return true;
        pending_.emplace(restart, std::move(candidate));
        while (!settled_ && !pending_.empty() && pending_.begin()->first == done_) {
            Candidate c = std::move(pending_.begin()->second);
            pending_.erase(pending_.begin());
            ++done_;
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

    // A restart cut short: it counts for the best so far, never for the rule.
    void add_partial(const Candidate& candidate) {
        const std::lock_guard lock(mutex_);
        note(candidate);
    }

    bool settled() const {
        const std::lock_guard lock(mutex_);
        return settled_;
    }
    SearchEnd end() const { return end_; }
    std::uint64_t done() const { return done_; }
    const Candidate& settled_best() const { return best_; }
    const Candidate& best_so_far() const { return overall_; }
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
    std::uint64_t done_ = 0;
    std::uint64_t finished_ = 0;
    Candidate best_;
    Candidate overall_;
    bool have_best_ = false;
    bool have_overall_ = false;
    int agreeing_ = 0;
    bool settled_ = false;
    SearchEnd end_ = SearchEnd::agreed;
};

// Every key of a small grille, split among the threads; the ten best of each convention
// pooled. Keys whose text misses a crib are left out when any key holds them all.
SearchResult exhaustive(const Problem& problem, const SearchOptions& options,
                        const StopCheck& stop) {
    const int groups = problem.reading.groups();
    const std::uint64_t keys = std::uint64_t{1} << (2 * groups);
    const int threads = std::max(1, options.threads);
    std::vector<std::vector<Candidate>> found(static_cast<std::size_t>(threads));
    std::atomic<bool> cut{false};
    constexpr std::size_t keep = 10;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                auto& mine = found[static_cast<std::size_t>(t)];
                for (const Convention convention : options.conventions) {
                    Evaluator evaluator(problem, convention);
                    std::vector<std::uint8_t> holes(static_cast<std::size_t>(groups));
                    for (std::uint64_t key = static_cast<std::uint64_t>(t); key < keys;
                         key += static_cast<std::uint64_t>(threads)) {
                        if ((key & 1023) == static_cast<std::uint64_t>(t) && stop()) {
                            cut = true;
                            return;
                        }
                        for (int g = 0; g < groups; ++g)
                            holes[static_cast<std::size_t>(g)] =
                                static_cast<std::uint8_t>((key >> (2 * g)) & 3);
                        const TextScore s = evaluator.evaluate(holes);
                        if (mine.size() == keep * 4 && s.value <= mine.back().score) continue;
                        if (!problem.cribs.empty() && !evaluator.holds_cribs(holes)) continue;
                        mine.push_back(make_candidate(holes, convention, s));
                        std::sort(mine.begin(), mine.end(),
                                  [](const auto& a, const auto& b) { return a.score > b.score; });
                        if (mine.size() > keep * 4) mine.pop_back();
                    }
                }
            });
        }
    }
    SearchResult result;
    for (auto& mine : found)
        result.candidates.insert(result.candidates.end(), mine.begin(), mine.end());
    // The short list ranked as the annealer's results are: by the start-position score,
    // which is what tells the turns of one grille apart.
    for (auto& c : result.candidates)
        c.score = Evaluator(problem, c.convention).start_score(c.holes);
    // Best first; equal scores in key order, so that the list does not depend on the threads.
    std::sort(result.candidates.begin(), result.candidates.end(),
              [&](const auto& a, const auto& b) {
                  if (a.score != b.score) return a.score > b.score;
                  return problem.reading.bits(a.holes) < problem.reading.bits(b.holes);
              });
    if (result.candidates.empty()) {
        // No key gives a text with every crib: fall back to the best texts without them.
        SearchOptions plain = options;
        Problem without = problem;
        without.cribs.clear();
        if (!cut) return exhaustive(without, plain, stop);
    }
    if (result.candidates.size() > keep) result.candidates.resize(keep);
    if (!result.candidates.empty()) result.best = result.candidates.front();
    result.restarts = 0;
    result.end = cut ? SearchEnd::interrupted : SearchEnd::exhausted;
    return result;
}

}  // namespace

void SearchProgress::report(const Candidate& candidate, bool finished_restart) {
    const std::lock_guard lock(mutex_);
    if (finished_restart) ++state_.restarts;
    if (!state_.found || candidate.score > state_.best.score) {
        state_.best = candidate;
        state_.found = true;
    }
}

SearchProgress::Snapshot SearchProgress::snapshot() const {
    const std::lock_guard lock(mutex_);
    return state_;
}

}  // namespace velmar::solver

namespace velmar::solver {

Candidate settle(const Problem& problem, Convention convention, bool either_turn,
                 const std::vector<std::uint8_t>& holes) {
    return settle(problem, convention, either_turn, holes, StopCheck({}, std::nullopt));
}

SearchResult search(const Problem& problem, const SearchOptions& options, std::stop_token stop,
                    SearchProgress* progress) {
    const auto started = Clock::now();
    std::optional<Clock::time_point> deadline;
    if (options.time_limit_seconds > 0)
        deadline = started + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(options.time_limit_seconds));
    std::stop_source internal;
    const std::stop_callback forward(stop, [&] { internal.request_stop(); });
    const StopCheck check(internal.get_token(), deadline);
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };

    if (problem.reading.size() <= largest_exhaustive_size) {
        SearchResult result = exhaustive(problem, options, check);
        if (result.end == SearchEnd::interrupted && !stop.stop_requested())
            result.end = SearchEnd::time_limit;
        if (progress && !result.candidates.empty()) progress->report(result.best, true);
        result.seconds = seconds();
        return result;
    }

    Ledger ledger(options.agreement, options.max_restarts);
    std::atomic<std::uint64_t> next{0};
    const auto conventions =
        options.conventions.empty() ? std::vector<Convention>{Convention{}} : options.conventions;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < std::max(1, options.threads); ++t) {
            workers.emplace_back([&] {
                // Every thread starts one restart even when a stop came first, so that
                // there is always a best grille so far to report.
                do {
                    const std::uint64_t restart = next++;
                    if (options.max_restarts != 0 && restart >= options.max_restarts) return;
                    Rng rng = restart_generator(options.seed, restart);
                    const Convention convention = conventions[restart % conventions.size()];
                    RestartOutcome outcome = anneal(problem, convention, options.either_turn,
                                                    restart_length(restart), rng, check);
                    if (progress) progress->report(outcome.candidate, outcome.complete);
                    if (!outcome.complete) {
                        ledger.add_partial(outcome.candidate);
                        return;
                    }
                    if (ledger.add(restart, std::move(outcome.candidate))) internal.request_stop();
                } while (!check());
            });
        }
    }

    SearchResult result;
    result.seconds = seconds();
    if (ledger.settled()) {
        result.best = ledger.settled_best();
        result.end = ledger.end();
        result.restarts = ledger.done();
    } else {
        result.best = ledger.best_so_far();
        result.end = stop.stop_requested() ? SearchEnd::interrupted : SearchEnd::time_limit;
        result.restarts = ledger.finished();
    }
    return result;
}

}  // namespace velmar::solver
