#pragma once

#include <cstdint>
#include <random>

namespace velmar {

// Uniform whole numbers in [0, n), for the grille's draw and the padding.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int uniform(int n) = 0;  // n >= 1
};

// The program's generator: std::mt19937_64 with an unbiased bounded draw that
// gives the same numbers for the same seed on every standard library.
class Mt19937Random : public RandomSource {
public:
    Mt19937Random();  // seeded from std::random_device
    explicit Mt19937Random(std::uint64_t seed) : engine_(seed) {}
    int uniform(int n) override;

private:
    std::mt19937_64 engine_;
};

}  // namespace velmar
