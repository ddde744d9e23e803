#include "engine/random_source.h"

#include <cassert>
#include <limits>

namespace velmar {

Mt19937Random::Mt19937Random() {
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device()};
    engine_.seed(seeds);
}

int Mt19937Random::uniform(int n) {
    assert(n >= 1);
    // Rejection of the incomplete last range keeps every value equally likely
    // (std::uniform_int_distribution differs between standard libraries).
    const auto range = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t value = 0;
    do {
        value = engine_();
    } while (value >= limit);
    return static_cast<int>(value % range);
}

}  // namespace velmar
