#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "solver/reading.h"

namespace velmar::solver {

// A text written through a random grille, with the grille it went through.
struct Encrypted {
    std::vector<std::uint8_t> holes;
    std::string key;
    std::u16string text;  // padded with X to whole blocks
    std::u16string cryptogram;
};

// Writes `text`, padded with X to whole blocks (at least one), through a random grille of
// size n drawn from `seed`, under `convention`.
inline Encrypted encrypt(std::u16string text, int n, Convention convention, std::uint64_t seed) {
    const auto block = static_cast<std::size_t>(4 * n * n);
    const Reading reading(
        n, static_cast<int>(std::max<std::size_t>(1, (text.size() + block - 1) / block)));
    std::mt19937_64 rng(seed);
    std::vector<std::uint8_t> holes(static_cast<std::size_t>(reading.groups()));
    for (auto& h : holes)
        h = static_cast<std::uint8_t>(rng() & 3);
    text.resize(static_cast<std::size_t>(reading.length()), u'X');
    std::u16string cryptogram(text.size(), u' ');
    reading.write(holes, convention, text.data(), cryptogram.data());
    return {holes, reading.bits(holes), text, cryptogram};
}

}  // namespace velmar::solver
