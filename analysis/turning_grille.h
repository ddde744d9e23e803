#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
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

// A cell with its three images under quarter turns: cells[0] lies in the top-left part of
// the board (rows 0..h-1 and columns 0..h-1 of an even side 2h; rows 0..h-1 and columns 0..h
// of an odd side 2h + 1), cells[1..3] follow it clockwise. An even board has h² of them; an
// odd one h(h + 1), and its centre, which turns onto itself, belongs to none.
struct Group {
    std::array<int, 4> cells{};  // cell indices
    friend bool operator==(const Group&, const Group&) = default;
};

// The index of the cell that one quarter turn of a board of the given side
// carries cell `index` to: clockwise (c, r) -> (side - 1 - r, c).
int turned_index(int index, int side, Turn turn);

// The groups of a board of the given side, ordered by their top-left cell row by row.
std::vector<Group> board_groups_of_side(int side);
// The number of groups: h² on a side of 2h, h(h + 1) on a side of 2h + 1.
constexpr int group_count_of_side(int side) {
    return (side / 2) * ((side + 1) / 2);
}

// The centre of a board of odd side: a cut-out centre is open in every position, and its
// letter is read once, in the first position or in the last.
enum class Centre { first, last };
// "first" or "last".
std::string_view centre_name(Centre centre);
std::optional<Centre> centre_from_name(std::string_view name);
// The position, 0..3 from the first, in which a cut-out centre is read.
constexpr int centre_position(Centre centre) {
    return centre == Centre::first ? 0 : 3;
}
// The index of the centre cell of a board of odd side, or -1 for an even side.
constexpr int centre_index(int side) {
    return side % 2 == 1 ? (side / 2) * side + side / 2 : -1;
}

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

// A grille on a square board of side S: S x S cells, each a hole or covered. A grille of
// size N has the even side 2N; an odd side has a centre, which is a hole (cut out) or not.
// Any set of holes can be held, so that keys with mistakes in them can be described; a
// grille is valid when every group has exactly one hole, whatever its centre.
class Grille {
public:
    static constexpr int smallest_size = 1;
    static constexpr int largest_size = 15;
    static constexpr int smallest_side = 2;
    static constexpr int largest_side = 2 * largest_size;

    static Grille of_side(int side) { return Grille(side); }  // no holes; side in 2..30
    static Grille of_size(int n) { return Grille(2 * n); }    // no holes; n in 1..15

    int side() const { return side_; }
    // N for an even side 2N; none for an odd side.
    std::optional<int> size() const {
        if (side_ % 2 != 0) return std::nullopt;
        return side_ / 2;
    }
    bool has_centre() const { return side_ % 2 == 1; }
    // The centre cell is a hole; never on an even side.
    bool centre_cut() const { return has_centre() && is_hole(centre_index(side_)); }
    int cell_count() const { return side_ * side_; }
    int group_count() const { return group_count_of_side(side_); }
    // The characters of text one block of a valid grille holds: every cell, but for a centre
    // that is not cut out.
    int text_cell_count() const { return cell_count() - (has_centre() && !centre_cut() ? 1 : 0); }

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
    explicit Grille(int side);

    int side_;
    std::vector<std::uint8_t> holes_;
};

// A random valid grille of size N drawn exactly as the window's construction draws it, so
// that the same generator state gives the same grille as an animated run.
Grille random_grille(int n, RandomSource& random);
// A random valid grille of any side: on an even side the window's draw, on an odd one each
// group's hole drawn in turn, then the centre cut out or not as asked.
Grille random_grille_of_side(int side, RandomSource& random, bool centre_cut = true);

}  // namespace velmar::analysis
