#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <utility>

namespace velmar {

// Draws from a 64-bit engine (std::mt19937_64), defined here and not by the standard
// library, whose distributions and shuffle give other numbers on another library: the same
// seed draws the same numbers on every one.
template <typename Engine>
concept Engine64 = (Engine::min() == 0) &&
                   (Engine::max() == std::numeric_limits<std::uint64_t>::max()) &&
                   std::unsigned_integral<std::invoke_result_t<Engine&>>;

// A whole number in [0, n), n >= 1, every one equally likely: an output in the incomplete
// last range of n is drawn again, and the rest is taken modulo n.
template <Engine64 Engine>
std::uint64_t uniform_below(Engine& engine, std::uint64_t n) {
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = most - most % n;
    std::uint64_t value = 0;
    do {
        value = engine();
    } while (value >= limit);
    return value % n;
}

// The high and the low 64 bits of the 128-bit product a * b.
inline void multiply_wide(std::uint64_t a, std::uint64_t b, std::uint64_t& high,
                          std::uint64_t& low) {
    constexpr std::uint64_t half = 0xFFFFFFFFU;
    const std::uint64_t ll = (a & half) * (b & half);
    const std::uint64_t lh = (a & half) * (b >> 32);
    const std::uint64_t hl = (a >> 32) * (b & half);
    const std::uint64_t hh = (a >> 32) * (b >> 32);
    const std::uint64_t middle = (ll >> 32) + (lh & half) + (hl & half);
    high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
    low = (middle << 32) | (ll & half);
}

// A whole number in [0, n), n >= 1, every one equally likely: the high 64 bits of one
// output's product with n, an output whose low 64 bits fall below 2^64 mod n drawn again
// (Lemire's nearly divisionless method). It is the draw GCC's libstdc++ makes for
// std::uniform_int_distribution from a 64-bit engine, which the solver's searches were
// tuned with; written here, it gives those numbers on every library.
template <Engine64 Engine>
std::uint64_t nearly_divisionless_below(Engine& engine, std::uint64_t n) {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    multiply_wide(engine(), n, high, low);
    if (low < n) {
        const std::uint64_t threshold = (0 - n) % n;
        while (low < threshold)
            multiply_wide(engine(), n, high, low);
    }
    return high;
}

// A double in [0, 1): one output over 2^64, rounded to the nearest double, and just below 1
// where that rounds up to 1. It is libstdc++'s std::generate_canonical<double, 53> (and so its
// std::uniform_real_distribution(0, 1)) from a 64-bit engine, written here for every library.
template <Engine64 Engine>
double uniform_unit(Engine& engine) {
    const double value = static_cast<double>(engine()) * 0x1.0p-64;
    return value < 1.0 ? value : 1.0 - 0x1.0p-53;
}

// Puts [first, last), random access iterators, in a random order (Fisher and Yates, from the
// back: each place in turn takes one of the elements not yet placed, drawn with
// uniform_below). The iterator's concept is not named, as LLVM 14's libc++ may lack it.
template <typename Iterator, Engine64 Engine>
void shuffle(Iterator first, Iterator last, Engine& engine) {
    using std::swap;
    for (auto left = static_cast<std::uint64_t>(last - first); left > 1; --left) {
        const std::uint64_t drawn = uniform_below(engine, left);
        swap(first[static_cast<std::ptrdiff_t>(left - 1)],
             first[static_cast<std::ptrdiff_t>(drawn)]);
    }
}

// Uniform whole numbers in [0, n), for the grille's draw and the padding.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int uniform(int n) = 0;  // n >= 1
};

// The program's generator: std::mt19937_64 with uniform_below, which gives the same numbers
// for the same seed on every standard library.
class Mt19937Random : public RandomSource {
public:
    Mt19937Random();  // seeded from std::random_device
    explicit Mt19937Random(std::uint64_t seed) : engine_(seed) {}
    int uniform(int n) override;

private:
    std::mt19937_64 engine_;
};

}  // namespace velmar
