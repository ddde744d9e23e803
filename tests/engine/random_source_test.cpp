// The draws that make a seed give the same numbers on every standard library: values pinned
// from std::mt19937_64 (whose outputs the standard fixes), the rejection of an output in the
// incomplete last range, the search's bounded and real draws, and the shuffle.

#include "engine/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <numeric>
#include <vector>

namespace velmar {
namespace {

constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();

// An engine that gives the outputs it was handed, in turn, and counts those taken.
class ScriptedEngine {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return most; }
    explicit ScriptedEngine(std::vector<std::uint64_t> outputs) : outputs_(std::move(outputs)) {}
    result_type operator()() {
        if (taken_ == outputs_.size()) {
            ADD_FAILURE() << "more outputs drawn than handed";
            return 0;
        }
        return outputs_[taken_++];
    }
    std::size_t taken() const { return taken_; }

private:
    std::vector<std::uint64_t> outputs_;
    std::size_t taken_ = 0;
};

TEST(Draws, BoundedDrawsOfASeedArePinned) {
    struct Case {
        std::uint64_t bound;
        std::array<std::uint64_t, 4> draws;  // the first four from std::mt19937_64(2026)
    };
    const Case cases[] = {
        {1, {0, 0, 0, 0}},
        {2, {1, 0, 1, 0}},
        {3, {2, 0, 0, 2}},
        {2147483647, {2131119021, 361084552, 283360947, 455237981}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        std::mt19937_64 engine(2026);
        for (const std::uint64_t expected : c.draws)
            EXPECT_EQ(uniform_below(engine, c.bound), expected);
    }
    // The grille's draw is the same one.
    Mt19937Random random(2026);
    for (const std::uint64_t expected : cases[2].draws)
        EXPECT_EQ(random.uniform(3), static_cast<int>(expected));
}

TEST(Draws, AnOutputInTheIncompleteLastRangeIsDrawnAgain) {
    struct Case {
        std::uint64_t bound;
        std::vector<std::uint64_t> outputs;
        std::uint64_t expected;
        std::size_t taken;
    };
    // 2^64 - 1 is 0 modulo 3 and 3 modulo 2^31 - 1: the outputs from 2^64 - 1 - (2^64 - 1) % n
    // on are refused.
    const Case cases[] = {
        {1, {most, 9}, 0, 2},
        {2, {most, most - 1, 6}, 0, 3},
        {3, {most, 5}, 2, 2},
        {3, {most - 1}, 2, 1},
        {2147483647, {most - 3, 7}, 7, 2},
        {2147483647, {most - 4}, 2147483646, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        ScriptedEngine engine(c.outputs);
        EXPECT_EQ(uniform_below(engine, c.bound), c.expected);
        EXPECT_EQ(engine.taken(), c.taken);
    }
}

TEST(Draws, TheRealDrawIsOneOutputOver2To64BelowOne) {
    struct Case {
        std::uint64_t output;
        double expected;
    };
    const Case cases[] = {
        {0, 0.0},
        {1, 0x1.0p-64},
        {std::uint64_t{1} << 63, 0.5},
        {(std::uint64_t{1} << 63) + 1, 0.5},  // rounded to the nearest double
        {most, 1.0 - 0x1.0p-53},              // rounds up to 1: just below it instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ScriptedEngine engine({c.output});
        EXPECT_EQ(uniform_unit(engine), c.expected);
        EXPECT_EQ(engine.taken(), 1U);
    }
}

TEST(Draws, TheSearchsBoundedDrawTakesTheHighBitsAndRedrawsBelowTheThreshold) {
    struct Case {
        std::vector<std::uint64_t> outputs;
        std::uint64_t bound;
        std::uint64_t expected;
        std::size_t taken;
    };
    const Case cases[] = {
        {{0}, 1, 0, 1},
        {{most}, 3, 2, 1},                           // the high bits of most * 3
        {{(std::uint64_t{1} << 63) + 1}, 10, 5, 1},  // (2^63 + 1) * 10 = 5 * 2^64 + 10
        {{0, std::uint64_t{1} << 63}, 3, 1, 2},      // a low product of 0 is below 2^64 mod 3 = 1
        {{1, std::uint64_t{1} << 62}, 3, 0, 1},      // a low product of 3 is not below 3: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        ScriptedEngine engine(c.outputs);
        EXPECT_EQ(nearly_divisionless_below(engine, c.bound), c.expected);
        EXPECT_EQ(engine.taken(), c.taken);
    }
}

#if defined(__GLIBCXX__)
// Built with libstdc++, the search's draws are its distributions' own, number for number: the
// searches keep the numbers they were tuned with, and every other library gets them too.
TEST(Draws, TheSearchsDrawsAreLibstdcxxsDistributions) {
    for (const std::uint64_t seed : {1U, 2026U, 987654321U}) {
        std::mt19937_64 ours(seed);
        std::mt19937_64 theirs(seed);
        for (int i = 0; i < 20000; ++i) {
            const int bound = 1 + i % 300;
            std::uniform_int_distribution<int> pick(0, bound - 1);
            ASSERT_EQ(nearly_divisionless_below(ours, static_cast<std::uint64_t>(bound)),
                      static_cast<std::uint64_t>(pick(theirs)));
            std::uniform_real_distribution<double> unit(0.0, 1.0);
            ASSERT_EQ(uniform_unit(ours), unit(theirs));
        }
    }
}
#endif

TEST(Draws, TheShuffleOfASeedIsPinnedAndDrawsNothingForOneElement) {
    std::vector<int> order(10);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937_64 engine(2026);
    velmar::shuffle(order.begin(), order.end(), engine);
    EXPECT_EQ(order, (std::vector<int>{4, 5, 3, 8, 7, 2, 0, 9, 6, 1}));
    for (const std::size_t size : {0U, 1U}) {
        std::vector<int> few(size, 7);
        ScriptedEngine none({});
        velmar::shuffle(few.begin(), few.end(), none);
        EXPECT_EQ(none.taken(), 0U);
        EXPECT_EQ(few, std::vector<int>(size, 7));
    }
}

}  // namespace
}  // namespace velmar
