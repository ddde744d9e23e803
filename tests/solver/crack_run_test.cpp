// These tests run the solver on its own thread through a crack run: to its end, stopped by its
// owner, destroyed while it runs, and refused before it starts. They wait on the run's
// `finished` call, never on the clock.

#include "solver/crack_run.h"

#include <gtest/gtest.h>

#include <future>
#include <random>

#include "analysis/permutation.h"
#include "solver/reading.h"
#include "tests/solver/encrypted_text.h"

namespace velmar::solver {
namespace {

// 100 letters: one block of size 5.
const std::u16string lighthouse =
    u"THELIGHTHOUSEKEEPERCLIMBEDTHESTAIRSEVERYEVENINGATDUSKANDLITTHELAMPTHATGUIDEDTHEBOATSHOME"
    u"INTHEDARKFOG";

// 400 random letters: no restarts of size 10 ever agree on them, so only a stop ends the search.
std::u16string garbage() {
    std::mt19937_64 rng(77);
    std::u16string letters(400, u'A');
    for (auto& c : letters)
        c = static_cast<char16_t>(u'A' + rng() % 26);
    return letters;
}

// Counts the calls of `finished` and tells the first.
struct Finished {
    std::atomic<int> calls{0};
    std::promise<void> first;
    std::function<void()> callback() {
        return [this] {
            if (++calls == 1) first.set_value();
        };
    }
    void wait() { first.get_future().wait(); }
};

std::unique_ptr<CrackRun> start(const CrackRequest& request, Finished& finished) {
    auto started = CrackRun::start(request, finished.callback());
    const auto* message = std::get_if<std::string>(&started);
    EXPECT_EQ(message, nullptr) << *message;
    return message ? nullptr : std::move(std::get<std::unique_ptr<CrackRun>>(started));
}

CrackRequest long_request() {
    CrackRequest request;
    request.cryptogram = garbage();
    request.language = Language::english;
    request.size = 10;
    request.limits.threads = 2;
    return request;
}

TEST(CrackRun, ASmallCrackRunsToItsEndAsTheJobDoesAndSaysSoOnce) {
    CrackRequest request;
    request.cryptogram = encrypt(lighthouse, 5, {}, 3).cryptogram;
    request.language = Language::english;
    request.size = 5;
    request.limits.seed = 4;
    request.limits.threads = 2;
    request.limits.max_restarts = 3;
    Finished finished;
    std::unique_ptr<CrackRun> run = start(request, finished);
    ASSERT_NE(run, nullptr);
    finished.wait();
    EXPECT_FALSE(run->running());
    const std::optional<CrackReport> report = run->finish();
    ASSERT_TRUE(report.has_value());

    auto job = CrackJob::prepare(request);
    const CrackReport direct = std::get<CrackJob>(job).run({});
    EXPECT_EQ(report->key, direct.key);
    EXPECT_EQ(report->text, direct.text);
    EXPECT_EQ(report->text, lighthouse);
    EXPECT_EQ(report->score, direct.score);
    EXPECT_EQ(report->restarts, direct.restarts);
    EXPECT_EQ(report->end, direct.end);

    // The board's state after the end: the best grille and what it reads.
    const CrackLive live = run->poll(2.5);
    EXPECT_FALSE(live.running);
    ASSERT_TRUE(live.found);
    EXPECT_EQ(live.restarts, 3u);
    EXPECT_TRUE(live.grille.is_valid());
    EXPECT_EQ(analysis::decrypt(live.grille, live.convention, request.cryptogram), live.text);
    // A poll that sees nothing new adds no sample.
    run->poll(3.0);
    ASSERT_EQ(run->history().size(), 1u);
    EXPECT_EQ(run->history().front().seconds, 2.5);
    EXPECT_EQ(run->history().front().score, live.score);
    EXPECT_EQ(run->history().front().restarts, 3u);

    run.reset();
    EXPECT_EQ(finished.calls, 1);
}

TEST(CrackRun, ALongCrackStoppedByItsOwnerEndsWithTheBestSoFar) {
    const CrackRequest request = long_request();
    Finished finished;
    std::unique_ptr<CrackRun> run = start(request, finished);
    ASSERT_NE(run, nullptr);
    run->stop();
    finished.wait();
    const std::optional<CrackReport> report = run->finish();
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->end, SearchEnd::interrupted);
    EXPECT_TRUE(report->grille.is_valid());
    EXPECT_EQ(report->grille.size(), 10);
    EXPECT_EQ(analysis::decrypt(report->grille, report->convention, request.cryptogram),
              report->text);
    EXPECT_TRUE(run->poll(1).found);
}

TEST(CrackRun, DestroyingARunningCrackStopsItAndWaitsForItsEnd) {
    Finished finished;
    std::unique_ptr<CrackRun> run = start(long_request(), finished);
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->running() || finished.calls == 1);
    run.reset();
    // The worker ran to its end, `finished` and all, before the destructor returned.
    EXPECT_EQ(finished.calls, 1);
}

TEST(CrackRun, ABadRequestGivesTheMessageAndStartsNothing) {
    struct Case {
        const char* name;
        std::optional<int> size;
        std::vector<int> locked;
        std::string expected;
    };
    const Case cases[] = {
        {"size",
         4,
         {},
         "the cryptogram has 100 characters (white space left out), not a whole number of "
         "blocks of 64 for size 4"},
        {"locks", 5, std::vector<int>(24, -1),
         "the locks give 24 groups, not the 25 of a board of size 5"},
    };
    for (const Case& c : cases) {
        CrackRequest request;
        request.cryptogram = encrypt(lighthouse, 5, {}, 3).cryptogram;
        request.language = Language::english;
        request.size = c.size;
        request.locked = c.locked;
        Finished finished;
        auto started = CrackRun::start(request, finished.callback());
        const auto* message = std::get_if<std::string>(&started);
        ASSERT_NE(message, nullptr) << c.name;
        EXPECT_EQ(*message, c.expected) << c.name;
        EXPECT_EQ(finished.calls, 0) << c.name;
    }
}

}  // namespace
}  // namespace velmar::solver
