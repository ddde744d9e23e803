// A crack stopped by its owner goes on from its report: stopped after a number of restarts
// (asked for by the progress, never by the clock) and resumed, one thread and a seed give
// what the crack that was never stopped gives.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "solver/crack.h"
#include "tests/solver/encrypted_text.h"

namespace velmar::solver {
namespace {

// 100 letters, one block of size 5; with the rest, 144: one block of size 6, or four of
// size 3.
const std::u16string harbour =
    u"THEOLDFISHERMANMENDEDHISNETSONTHEHARBOURWALLWHILETHEGULLSCRIEDABOVETHEBOATSTHATCAMEHOME"
    u"ATEVENINGTIDE";
const std::u16string harbour_at_night = harbour + u"ANDWHENTHELIGHTSOFTHETOWNSHONEACROSSTHEWATER";

CrackJob prepared(const CrackRequest& request) {
    auto job = CrackJob::prepare(request);
    if (const auto* message = std::get_if<std::string>(&job)) ADD_FAILURE() << *message;
    return std::get<CrackJob>(std::move(job));
}

// The request of `text` written through a grille of size n, in English, its size given (one
// board) or not (every board it fills), searched on one thread with a stopping rule of six
// agreeing restarts, so that the search runs a few.
CrackRequest request_of(const std::u16string& text, int n, bool size_given) {
    CrackRequest request;
    request.cryptogram = encrypt(text, n, {}, 11).cryptogram;
    request.language = Language::english;
    if (size_given) request.size = n;
    request.limits.threads = 1;
    request.limits.seed = 3;
    request.limits.agreement = 6;
    return request;
}

// The restarts a run finished, as its progress counted them.
std::uint64_t restarts_run(const CrackJob& job) {
    SearchProgress progress;
    job.run({}, &progress);
    return progress.snapshot().restarts;
}

// Runs (or resumes) with a progress that requests a stop once `stop_after` restarts have
// finished; a stop after 0 is requested before the run.
template <typename Run>
CrackReport stopped_after(std::uint64_t stop_after, Run run) {
    StopSource stop;
    if (stop_after == 0) stop.request_stop();
    SearchProgress progress([&](const SearchProgress::Snapshot& now) {
        if (now.restarts >= stop_after) stop.request_stop();
    });
    return run(stop.get_token(), &progress);
}

void expect_same_crack(const CrackReport& resumed, const CrackReport& whole) {
    EXPECT_EQ(resumed.end, whole.end);
    EXPECT_EQ(resumed.key, whole.key);
    EXPECT_EQ(resumed.text, whole.text);
    EXPECT_EQ(resumed.score, whole.score);
    EXPECT_EQ(resumed.restarts, whole.restarts);
    EXPECT_EQ(resumed.size, whole.size);
    EXPECT_EQ(resumed.confidence, whole.confidence);
    EXPECT_FALSE(resumed.resume_point.has_value());
}

TEST(CrackResume, AStoppedCrackResumedEndsAsTheCrackNeverStopped) {
    struct Case {
        const std::u16string* text;
        int n;
        bool size_given;
        std::size_t sizes;  // the boards of one language the run tries
        // The stop is requested this many restarts before the whole run's last one, or before
        // the run when `before_the_run`.
        std::uint64_t before_the_end;
        bool before_the_run;
        bool resumable;  // a stop in the probes of several boards starts over
    };
    const Case cases[] = {
        {&harbour, 5, true, 1, 0, true, true},
        {&harbour, 5, true, 1, 1, false, true},
        {&harbour, 5, true, 1, 3, false, true},
        {&harbour_at_night, 6, false, 2, 0, true, false},
        {&harbour_at_night, 6, false, 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.n << (c.size_given ? " given" : "")
                                        << ", stopped " << c.before_the_end << " before the end");
        const CrackJob job = prepared(request_of(*c.text, c.n, c.size_given));
        ASSERT_EQ(job.sides().size(), c.sizes);
        const CrackReport whole = job.run({});
        ASSERT_EQ(whole.end, SearchEnd::agreed);
        ASSERT_EQ(whole.size, c.n);
        const std::uint64_t all = restarts_run(job);
        ASSERT_GT(all, c.before_the_end);
        const std::uint64_t stop_after = c.before_the_run ? 0 : all - c.before_the_end;
        const CrackReport stopped = stopped_after(
            stop_after, [&](StopToken stop, SearchProgress* p) { return job.run(stop, p); });
        EXPECT_EQ(stopped.end, SearchEnd::interrupted);
        ASSERT_EQ(stopped.resume_point.has_value(), c.resumable);
        SearchProgress progress;
        expect_same_crack(job.resume(stopped, {}, &progress), whole);
        // It ran only the restarts the stop left out, or all again when it started over.
        EXPECT_EQ(progress.snapshot().restarts, c.resumable ? all - stop_after : all);
    }
}

TEST(CrackResume, ACrackStoppedTwiceGoesOnFromWhereItLastStopped) {
    const CrackJob job = prepared(request_of(harbour, 5, true));
    const CrackReport whole = job.run({});
    const std::uint64_t all = restarts_run(job);
    ASSERT_GE(all, 4U);
    const CrackReport first =
        stopped_after(all - 3, [&](StopToken stop, SearchProgress* p) { return job.run(stop, p); });
    // The resumed run's progress counts its own restarts only.
    const CrackReport second = stopped_after(
        1, [&](StopToken stop, SearchProgress* p) { return job.resume(first, stop, p); });
    ASSERT_TRUE(second.resume_point.has_value());
    EXPECT_EQ(second.resume_point->completed.size(), all - 2);
    expect_same_crack(job.resume(second, {}), whole);
}

TEST(CrackResume, AFinishedCrackResumedIsItselfAndAForeignOneIsRefused) {
    const CrackJob job = prepared(request_of(harbour, 5, true));
    const CrackReport whole = job.run({});
    const CrackReport again = job.resume(whole, {});
    expect_same_crack(again, whole);
    EXPECT_EQ(again.seconds, whole.seconds);  // given back, not run again

    // A stop on a board of another size.
    CrackRequest other;
    other.cryptogram = encrypt(harbour.substr(0, 64), 4, {}, 5).cryptogram;
    other.size = 4;
    other.language = Language::english;
    other.limits.threads = 1;
    const CrackReport stopped_elsewhere = stopped_after(
        1, [&](StopToken stop, SearchProgress* p) { return prepared(other).run(stop, p); });
    ASSERT_TRUE(stopped_elsewhere.resume_point.has_value());
    ASSERT_FALSE(stopped_elsewhere.resume_point->completed.empty());
    CrackReport foreign = whole;
    foreign.end = SearchEnd::interrupted;
    foreign.resume_point = stopped_elsewhere.resume_point;
    EXPECT_THROW(job.resume(foreign, {}), std::invalid_argument);
}

}  // namespace
}  // namespace velmar::solver
