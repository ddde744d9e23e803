#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The exponential and logarithm that the solver's scores are made of, written here in plain
// arithmetic so that they give the same bits with every C library. The libraries' own round
// apart in the last place (glibc's and musl's log10 in about one call in twenty, exp and pow
// in about one in a thousand), and one such bit moves a score, an acceptance in the annealer
// or a confidence, so that a seed would give another crack in the browser than on the
// command line. exp, log and log10 are within two units in the last place of the true
// value; pow10 and pow lose what the product in their exponent loses (about |y| units at 10^y),
// far below what a score or a share needs. Additions, multiplications, divisions and the exact
// steps (frexp, scaling by a power of two) are the same everywhere, as long as nothing is fused (no
// FMA contraction on these lines: the project builds for baseline x86-64 and WebAssembly, which
// have none).
namespace velmar::solver::portable {

namespace detail {

// 2^k for a whole k in the range of normal doubles.
inline double power_of_two(int k) {
    const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
    double power = 0;
    std::memcpy(&power, &bits, sizeof power);
    return power;
}

// ln 2 and log10 2 split so that k times the high part is exact for |k| < 2^11 (it has 33
// significant bits).
inline constexpr double ln2_high = 0x1.62e42fee00000p-1;
inline constexpr double ln2_low = 0x1.a39ef35793c76p-33;
inline constexpr double log2_e = 0x1.71547652b82fep0;
inline constexpr double ln10 = 0x1.26bb1bbb55516p1;
inline constexpr double log10_e = 0x1.bcb7b1526e50ep-2;
inline constexpr double log10_2_high = 0x1.3441350a00000p-2;
inline constexpr double log10_2_low = -0x1.0c0219dc1da99p-39;

// e^r for |r| <= ln 2 / 2, by its Taylor series to r^13 (the next term is below 2^-57).
inline double exp_reduced(double r) {
    double p = 1.0 / 6227020800.0;  // 1/13!
    p = 1.0 / 479001600.0 + r * p;
    p = 1.0 / 39916800.0 + r * p;
    p = 1.0 / 3628800.0 + r * p;
    p = 1.0 / 362880.0 + r * p;
    p = 1.0 / 40320.0 + r * p;
    p = 1.0 / 5040.0 + r * p;
    p = 1.0 / 720.0 + r * p;
    p = 1.0 / 120.0 + r * p;
    p = 1.0 / 24.0 + r * p;
    p = 1.0 / 6.0 + r * p;
    p = 0.5 + r * p;
    p = 1.0 + r * p;
    return 1.0 + r * p;
}

// ln m for m in [sqrt(1/2), sqrt(2)): 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172,
// by its series to s^23 (the next term is below 2^-60 of the sum).
inline double log_reduced(double m) {
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    double p = 1.0 / 23.0;
    for (int k = 21; k >= 3; k -= 2)
        p = 1.0 / k + z * p;
    return 2.0 * s + 2.0 * s * z * p;
}

}  // namespace detail

// e^x.
inline double exp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return std::numeric_limits<double>::infinity();
    if (x < -745.1332191019412) return 0.0;
    const double k = std::floor(x * detail::log2_e + 0.5);
    const double r = (x - k * detail::ln2_high) - k * detail::ln2_low;
    const double p = detail::exp_reduced(r);
    const int e = static_cast<int>(k);
    // Below the normal range the scaling goes in two exact steps and one rounding.
    if (e < -1021) return p * detail::power_of_two(e + 600) * detail::power_of_two(-600);
    if (e > 1023) return p * 2.0 * detail::power_of_two(e - 1);
    return p * detail::power_of_two(e);
}

// The natural logarithm: -inf for 0, NaN below it.
inline double log(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);  // x = m 2^e, m in [1/2, 1)
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2.0;
        --e;
    }
    const double k = e;
    return k * detail::ln2_high + (k * detail::ln2_low + detail::log_reduced(m));
}

// The logarithm to base 10.
inline double log10(double x) {
    if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0x1.6a09e667f3bcdp-1) {
        m *= 2.0;
        --e;
    }
    const double k = e;
    return k * detail::log10_2_high +
           (k * detail::log10_2_low + detail::log_reduced(m) * detail::log10_e);
}

// 10^y.
inline double pow10(double y) {
    return portable::exp(y * detail::ln10);
}

// x^y for x > 0.
inline double pow(double x, double y) {
    return portable::exp(y * portable::log(x));
}

}  // namespace velmar::solver::portable
