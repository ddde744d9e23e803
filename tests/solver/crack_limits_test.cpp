// These tests check crack's length bound, which refuses a longer cryptogram before any other
// judgement, and that a search of the longest cryptogram it takes, stopped before it began,
// still ends with a whole report: a grille, its text and every reading of it.

#include "solver/crack_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stop_token>

#include "solver/crack.h"

namespace velmar::solver {
namespace {

std::u16string random_capitals(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::u16string letters(count, u'A');
    for (char16_t& c : letters)
        c = static_cast<char16_t>(u'A' + rng() % 26);
    return letters;
}

std::string judged(std::u16string cryptogram) {
    CrackRequest request;
    request.cryptogram = std::move(cryptogram);
    request.size = 2;
    auto job = CrackJob::prepare(request);
    const auto* message = std::get_if<std::string>(&job);
    return message ? *message : "accepted";
}

TEST(CrackLimits, ALongerCryptogramIsRefusedBeforeAnythingElseIsJudged) {
    // 10,000 letters in groups of five: the white space does not count.
    std::u16string grouped;
    for (const char16_t c : random_capitals(most_crack_characters, 1)) {
        if (!grouped.empty() && (grouped.size() + 1) % 6 == 0) grouped += u' ';
        grouped += c;
    }
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    const Case cases[] = {
        {"10,000 letters and 1,999 spaces", judged(grouped), "accepted"},
        {"10,001 letters", judged(random_capitals(10001, 2)),
         "the cryptogram has 10,001 characters (white space left out), more than the 10,000 "
         "crack takes: crack whole blocks from its start, and decrypt the rest with the key "
         "found"},
        // No letters and no board would be refused too, but the length is judged first.
        {"a megabyte of digits", judged(std::u16string(1 << 20, u'7')),
         "the cryptogram has 1,048,576 characters (white space left out), more than the 10,000 "
         "crack takes: crack whole blocks from its start, and decrypt the rest with the key "
         "found"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.expected) << c.name;
}

TEST(CrackLimits, AStopBeforeTheSearchOfTheLongestCryptogramStillEndsWithAReport) {
    struct Case {
        const char* name;
        std::size_t length;
        bool stop_requested;  // else a time limit that has passed at the first look
        // The limit is an hour counted from two hours before the run, as the command line
        // counts it from its own start, rather than a nanosecond from the run's start.
        bool counted_earlier;
        bool automatic;
        int side;
        SearchEnd end;
    };
    const Case cases[] = {
        // Sides 25, 20, 10 and 5: the first restarts of side 25 are cut at once, and its
        // centre is read each way without a search.
        {"annealed, stopped", 10000, true, false, false, 25, SearchEnd::interrupted},
        {"annealed in every direction, out of time", 10000, false, false, true, 25,
         SearchEnd::time_limit},
        {"annealed, out of the time counted before the run", 10000, false, true, false, 25,
         SearchEnd::time_limit},
        // Only side 6 fills 9,972 letters from 5 up: every key would be tried.
        {"every key, stopped", 9972, true, false, true, 6, SearchEnd::interrupted},
        {"every key, out of time", 9972, false, false, false, 6, SearchEnd::time_limit},
        {"every key, out of the time counted before the run", 9972, false, true, false, 6,
         SearchEnd::time_limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrackRequest request;
        request.cryptogram = random_capitals(c.length, 3);
        request.language = Language::english;
        request.limits.threads = 2;
        request.automatic = c.automatic;
        if (!c.stop_requested) request.limits.time_limit_seconds = c.counted_earlier ? 3600 : 1e-9;
        if (c.counted_earlier) request.limits.counted_from = Clock::now() - std::chrono::hours(2);
        auto prepared = CrackJob::prepare(request);
        ASSERT_TRUE(std::holds_alternative<CrackJob>(prepared));
        std::stop_source stop;
        if (c.stop_requested) stop.request_stop();
        const CrackReport report = std::get<CrackJob>(prepared).run(stop.get_token());
        EXPECT_EQ(report.end, c.end);
        EXPECT_EQ(report.side, c.side);
        ASSERT_EQ(report.key.size(), static_cast<std::size_t>(c.side * c.side));
        EXPECT_TRUE(report.grille.is_valid());
        // The text is a reading of this cryptogram: the same letters in another order.
        std::u16string letters = report.text;
        std::u16string cryptogram;
        // A centre not cut out holds a null in each block, which the text leaves out.
        const auto cells = static_cast<std::size_t>(c.side * c.side);
        for (std::size_t i = 0; i < request.cryptogram.size(); ++i)
            if (report.centre() != "none" ||
                i % cells != static_cast<std::size_t>(analysis::centre_index(c.side)))
                cryptogram.push_back(request.cryptogram[i]);
        std::sort(letters.begin(), letters.end());
        std::sort(cryptogram.begin(), cryptogram.end());
        EXPECT_EQ(letters, cryptogram);
        // Every start position was read, in every direction and reading with --auto.
        EXPECT_EQ(report.alternatives.size(), c.automatic ? 16u : 4u);
        EXPECT_FALSE(report.confirmed);
        EXPECT_LE(report.confidence, 0.5);
        if (c.side <= 6) {
            EXPECT_FALSE(report.candidates.empty());
        }
    }
}

}  // namespace
}  // namespace velmar::solver
