#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/board.h"
#include "engine/controls.h"
#include "engine/random_source.h"

namespace velmar {

// One draw of the construction: a number 1..N² and the quadrant 1..4 it masks.
struct ChosenNumber {
    std::int32_t number = 0;
    std::int32_t quadrant = 0;
    friend bool operator==(const ChosenNumber&, const ChosenNumber&) = default;
};

// The draws of the last construction; N² <= 225 entries are used.
using ChosenNumbers = std::array<ChosenNumber, 255>;

// Quadrants: 1 top left, 2 top right, 3 bottom right, 4 bottom left, each N x N.
CellRect quadrant_rect(int quadrant, int n);

// Builds a random grille of N² holes on the visible board, animating every stage:
// numbering quadrant 1, its turned copies, the highlights, the marking, the pause
// and the inversion. Empties the cryptogram field, then the key field.
[[nodiscard]] bool build_grille(Controls& controls, RandomSource& random, ChosenNumbers& chosen);

// '1' for every cell that is not masked, '0' for every masked one, row by row.
std::u16string read_key_from_board(const Board& board);

}  // namespace velmar
