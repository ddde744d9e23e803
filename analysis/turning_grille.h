#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/random_source.h"

namespace velmar::analysis {

// Which way the grille turns between its four positions. The window turns it
// clockwise; many books and puzzle leagues turn it the other way.
enum class Turn { clockwise, counterclockwise };

// A cell of the board by row and column, from (0, 0) at the top left. Cells are
// also numbered row by row from 0 (index = row * side + column).
struct Cell {
    int row = 0;
    int column = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// A cell with its three images under quarter turns: cells[0] lies in the top-left
// quadrant, cells[1..3] follow it clockwise. The board has N² of them.
struct Group {
    std::array<int, 4> cells{};  // cell indices
    friend bool operator==(const Group&, const Group&) = default;
};

// The index of the cell that one quarter turn of a board of the given side
// carries cell `index` to: clockwise (c, r) -> (side - 1 - r, c).
int turned_index(int index, int side, Turn turn);

// The N² groups of a board of size N, ordered by their top-left cell row by row.
std::vector<Group> board_groups(int n);

// The position, 0..3, in which member `member` of a group (as Group numbers its
// cells) lies under the hole, when member `hole` is the hole in the first
// position. Turning clockwise carries the hole to the next member each time;
// counterclockwise, to the one before. The search reads through this in its
// innermost loop, so it is inline.
constexpr int open_position(int member, int hole, Turn turn) {
    return (turn == Turn::clockwise ? member - hole : hole - member) & 3;
}

// The inverse: the member that must be the hole in the first position for
// member `member` to lie under it in `position`.
constexpr int hole_for_position(int member, int position, Turn turn) {
    return (turn == Turn::clockwise ? member - position : member + position) & 3;
}

// A grille of size N: a board of 2N x 2N cells, each a hole or covered. Any set
// of holes can be held, so that keys with mistakes in them can be described; a
// grille is valid when every group has exactly one hole.
class Grille {
public:
    static constexpr int smallest_size = 1;
    static constexpr int largest_size = 15;

    explicit Grille(int n);  // no holes; n in 1..15

    int size() const { return n_; }
    int side() const { return 2 * n_; }
    int cell_count() const { return 4 * n_ * n_; }

    bool is_hole(int index) const { return holes_[static_cast<std::size_t>(index)] != 0; }
    bool is_hole(Cell cell) const { return is_hole(cell.row * side() + cell.column); }
    void set_hole(int index, bool hole = true) {
        holes_[static_cast<std::size_t>(index)] = hole ? 1 : 0;
    }
    int hole_count() const;
    std::vector<int> hole_indices() const;  // row order

    // Exactly one hole in every group.
    bool is_valid() const;

    // The grille after the given number of quarter turns in the given direction.
    Grille turned(int quarter_turns, Turn turn) const;

    friend bool operator==(const Grille&, const Grille&) = default;

private:
    int n_;
    std::vector<std::uint8_t> holes_;
};

// A random valid grille drawn exactly as the window's construction draws it, so
// that the same generator state gives the same grille as an animated run.
Grille random_grille(int n, RandomSource& random);

}  // namespace velmar::analysis
