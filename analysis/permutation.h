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
// order, then those of the second, third and fourth. A cut-out centre is read once, among
// the holes of the position `centre` names; a centre not cut out is never read. For a valid
// grille this is a permutation of the board's cells but for such a centre; a key with more
// or fewer holes reads 4h cells, some of them twice or not at all, exactly as the window's
// decryption does. Decryption of one block: text[i] = block[order[i]]; encryption is its
// inverse.
using ReadingOrder = std::vector<std::uint16_t>;

ReadingOrder reading_order(const Grille& grille, Turn turn, int start = 0,
                           Centre centre = Centre::first);
// The same into a table the caller keeps, so that a search allocates nothing.
void fill_reading_order(const Grille& grille, Turn turn, int start, ReadingOrder& order,
                        Centre centre = Centre::first);
// The order of the convention's turn, start and centre.
ReadingOrder reading_order(const Grille& grille, const Convention& convention);

// One block through the table: out[i] = block[order[i]]; `out` holds order.size().
template <typename Char>
inline void read_block(std::span<const std::uint16_t> order, const Char* block, Char* out) {
    for (std::size_t i = 0; i < order.size(); ++i)
        out[i] = block[order[i]];
}

// Every whole block of S² characters read through the grille, then the whole
// text reversed when the convention says so. The cryptogram's length must be a
// whole number of blocks.
std::u16string decrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view cryptogram);

// The inverse for a valid grille: the prepared text (a whole number of blocks of the
// grille's text_cell_count) reversed when the convention says so, then written block by
// block. A cell that no position reads (a centre not cut out) takes the next character of
// `unread`, one for each block, which the caller draws as nulls.
std::u16string encrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view prepared, std::u16string_view unread = {});

// The text written through the grille: every space becomes '_' and the text is
// filled up to a whole number of blocks of the grille's text_cell_count (at least one)
// with characters of `filler` as padded_to_length fills it.
std::u16string padded_text(std::u16string_view source, const Grille& grille, RandomSource& random,
                           std::u16string_view filler = padding_alphabet);

// The characters a board of the grille leaves unread in `blocks` blocks, drawn from
// `filler` as padded_to_length draws them: one a block for a centre that is not cut out,
// none otherwise.
std::u16string unread_cells_fill(const Grille& grille, std::size_t blocks, RandomSource& random,
                                 std::u16string_view filler = padding_alphabet);

}  // namespace velmar::analysis
