#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "reading.h"

namespace velmar::solver {

// A text written through a random grille, with the grille it went through.
struct Encrypted {
    std::vector<std::uint8_t> holes;
    std::string key;
    std::u16string text;  // padded with X to the whole block
    std::u16string cryptogram;
};

// Writes `text`, padded with X to one block, through a random grille of size n drawn from
// `seed`, under `convention`.
inline Encrypted encrypt(std::u16string text, int n, Convention convention, std::uint64_t seed) {
    const Reading reading(n, 1);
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
