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

// A double in [0, 1): the top 53 bits of one output, a multiple of 2^-53.
template <Engine64 Engine>
double uniform_unit(Engine& engine) {
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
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
