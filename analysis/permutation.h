#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/conventions.h"
#include "analysis/turning_grille.h"
#include "engine/padding.h"
#include "engine/random_source.h"

namespace velmar::analysis {

// The cells a grille reads, in order: the holes of its first position in row
// order, then those of the second, third and fourth. For a valid grille this is
// a permutation of the 4N² cells; a key with more or fewer holes reads 4h cells,
// some of them twice or not at all, exactly as the window's decryption does.
// Decryption of one block: text[i] = block[order[i]]; encryption is its inverse.
using ReadingOrder = std::vector<std::uint16_t>;

ReadingOrder reading_order(const Grille& grille, Turn turn, int start = 0);
// The same into a table the caller keeps, so that a search allocates nothing.
void fill_reading_order(const Grille& grille, Turn turn, int start, ReadingOrder& order);

// One block through the table: out[i] = block[order[i]]; `out` holds order.size().
template <typename Char>
inline void read_block(std::span<const std::uint16_t> order, const Char* block, Char* out) {
    for (std::size_t i = 0; i < order.size(); ++i)
        out[i] = block[order[i]];
}

// Every whole block of 4N² characters read through the grille, then the whole
// text reversed when the convention says so. The cryptogram's length must be a
// whole number of blocks.
std::u16string decrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view cryptogram);

// The inverse for a valid grille: the prepared text (a whole number of blocks)
// reversed when the convention says so, then written block by block.
std::u16string encrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view prepared);

// The text written through the grille: every space becomes '_' and the text is
// filled up to a whole number of blocks of 4N² (at least one) with characters of
// `filler` as padded_to_length fills it.
std::u16string padded_text(std::u16string_view source, int n, RandomSource& random,
                           std::u16string_view filler = padding_alphabet);

}  // namespace velmar::analysis
