// The draws that make a seed give the same numbers on every standard library: values pinned
// from std::mt19937_64 (whose outputs the standard fixes), the rejection of an output in the
// incomplete last range, the real draw's top 53 bits, and the shuffle.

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

TEST(Draws, TheRealDrawIsTheTop53BitsOfOneOutput) {
    struct Case {
        std::uint64_t output;
        double expected;
    };
    const Case cases[] = {
        {0, 0.0},
        {(std::uint64_t{1} << 11) - 1, 0.0},  // the low 11 bits are left out
        {std::uint64_t{1} << 11, 0x1.0p-53},
        {std::uint64_t{1} << 63, 0.5},
        {most, 1.0 - 0x1.0p-53},  // below 1 however high the output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ScriptedEngine engine({c.output});
        EXPECT_EQ(uniform_unit(engine), c.expected);
        EXPECT_EQ(engine.taken(), 1U);
    }
    // The first outputs of std::mt19937_64(2026), shifted right by 11.
    std::mt19937_64 engine(2026);
    for (const double top : {2859750957747950.0, 5893926306762681.0, 4364860339198165.0})
        EXPECT_EQ(uniform_unit(engine), top * 0x1.0p-53);
}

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
