// The solver's own exponential and logarithms: close to the C library's on every range the
// scores use, right at the edges, and one value pinned to its bits, which every C library
// must give alike.

#include "solver/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace velmar::solver {
namespace {

std::int64_t bits_of(double x) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// The distance in units in the last place between two finite doubles of one sign.
std::int64_t ulps_apart(double a, double b) {
    const std::int64_t d = bits_of(a) - bits_of(b);
    return d < 0 ? -d : d;
}

TEST(PortableMath, StaysWithinTheCLibrarysLastPlaces) {
    std::mt19937_64 engine(2026);
    std::int64_t exp_most = 0, log_most = 0, log10_most = 0;
    for (int i = 0; i < 200000; ++i) {
        const double unit = static_cast<double>(engine() >> 11) * 0x1.0p-53;
        // Arguments over the normal doubles, and exponents from underflow to overflow.
        const double x = std::ldexp(unit + 0.5, static_cast<int>(engine() % 2040) - 1020);
        const double y = (unit - 0.5) * 1400;
        log_most = std::max(log_most, ulps_apart(portable::log(x), std::log(x)));
        log10_most = std::max(log10_most, ulps_apart(portable::log10(x), std::log10(x)));
        if (std::exp(y) > std::numeric_limits<double>::min())
            exp_most = std::max(exp_most, ulps_apart(portable::exp(y), std::exp(y)));
        // 10^y and x^y lose what the product in the exponent loses.
        const double z = (unit - 0.5) * 600;
        EXPECT_NEAR(portable::pow10(z) / std::pow(10.0, z), 1.0, 1e-15 * (1 + std::fabs(z)));
        EXPECT_NEAR(portable::pow(x, 0.37) / std::pow(x, 0.37), 1.0, 1e-15 * 300);
    }
    EXPECT_LE(exp_most, 2);
    EXPECT_LE(log_most, 2);
    EXPECT_LE(log10_most, 2);
}

TEST(PortableMath, EdgesAreTheLibrarysOwn) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(portable::exp(0.0), 1.0);
    EXPECT_EQ(portable::log(1.0), 0.0);
    EXPECT_EQ(portable::log10(1.0), 0.0);
    EXPECT_EQ(portable::log10(1000.0), 3.0);
    EXPECT_EQ(portable::exp(710.0), inf);
    EXPECT_EQ(portable::exp(-746.0), 0.0);
    EXPECT_EQ(portable::exp(-inf), 0.0);
    EXPECT_EQ(portable::exp(inf), inf);
    EXPECT_GT(portable::exp(-740.0), 0.0);  // a subnormal, not zero
    EXPECT_NEAR(portable::exp(-740.0) / std::exp(-740.0), 1.0, 1e-9);
    EXPECT_EQ(portable::log(0.0), -inf);
    EXPECT_EQ(portable::log10(0.0), -inf);
    EXPECT_EQ(portable::log(inf), inf);
    EXPECT_TRUE(std::isnan(portable::log(-1.0)));
    EXPECT_TRUE(std::isnan(portable::log10(-1e-300)));
    EXPECT_TRUE(std::isnan(portable::exp(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_NEAR(portable::log10(std::numeric_limits<double>::denorm_min()), -323.306215343, 1e-9);
}

// The bits themselves, as the native and the WebAssembly builds both give them: a change here
// moves every score a seed gives.
TEST(PortableMath, GivesTheseBits) {
    EXPECT_EQ(portable::log10(1.0 / 36.0), -0x1.8e69d7377a7fep+0);
    EXPECT_EQ(portable::exp(-0.1234), 0x1.c48fdaec40324p-1);
    EXPECT_EQ(portable::pow10(-2.5), 0x1.9e7c6e43390bp-9);
}

}  // namespace
}  // namespace velmar::solver
