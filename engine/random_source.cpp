/*
 * Seeds the generator and supplies its int draws.
 */
#include "engine/random_source.h"

#include <cassert>

namespace velmar {

Mt19937Random::Mt19937Random() {
    std::random_device device;
    std::seed_seq seeds{device(), device(), device(), device()};
    engine_.seed(seeds);
}

int Mt19937Random::uniform(int n) {
    assert(n >= 1);
    // The result is below n, so it fits an int.
    return static_cast<int>(uniform_below(engine_, static_cast<std::uint64_t>(n)));
}

}  // namespace velmar
