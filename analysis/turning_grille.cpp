/*
 * Works out how cells of a square board move under quarter turns, and stores, checks, turns and
 * draws the sets of holes cut in it. Cells pass between the functions as row-order indices, and
 * turned_index is the step that the groups, turned() and the even-side draw are built on. Validity
 * and the odd-side draw go group by group instead. Both draws take numbers from the caller's
 * source, so the order of calls on it decides the grille.
 */
#include "analysis/turning_grille.h"

#include <algorithm>
#include <cassert>

namespace velmar::analysis {

// On side 4, cell 1 (row 0, column 1) goes clockwise to 1 * 4 + 3 = 7; counterclockwise, cell 7
// goes back to (4 - 1 - 3) * 4 + 1 = 1.
int turned_index(int index, int side, Turn turn) {
    const int row = index / side;
    const int column = index % side;
    if (turn == Turn::clockwise) return column * side + (side - 1 - row);
    return (side - 1 - column) * side + row;
}

std::vector<Group> board_groups_of_side(int side) {
    // On an odd side the tile is one column wider than high, so that its four turned copies cover
    // all but the centre without overlap: side 5 gives 2 x 3 = 6 groups, 24 of 25 cells.
    const int rows = side / 2;
    const int columns = (side + 1) / 2;
    std::vector<Group> groups;
    groups.reserve(static_cast<std::size_t>(rows * columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Group group;
            group.cells[0] = row * side + column;
            for (std::size_t k = 1; k < 4; ++k)
                group.cells[k] = turned_index(group.cells[k - 1], side, Turn::clockwise);
            groups.push_back(group);
        }
    }
    return groups;
}

std::string_view centre_name(Centre centre) {
    return centre == Centre::first ? "first" : "last";
}

std::optional<Centre> centre_from_name(std::string_view name) {
    for (const Centre centre : {Centre::first, Centre::last})
        if (centre_name(centre) == name) return centre;
    return std::nullopt;
}

Grille::Grille(int side) : side_(side), holes_(static_cast<std::size_t>(side * side), 0) {
    assert(side >= smallest_side && side <= largest_side);
}

int Grille::hole_count() const {
    return static_cast<int>(std::count(holes_.begin(), holes_.end(), std::uint8_t{1}));
}

std::vector<int> Grille::hole_indices() const {
    std::vector<int> indices;
    for (int index = 0; index < cell_count(); ++index)
        if (is_hole(index)) indices.push_back(index);
    return indices;
}

bool Grille::is_valid() const {
    for (const Group& group : board_groups_of_side(side_)) {
        int holes = 0;
        for (const int cell : group.cells)
            holes += is_hole(cell) ? 1 : 0;
        if (holes != 1) return false;
    }
    return true;
}

Grille Grille::turned(int quarter_turns, Turn turn) const {
    // C++'s % keeps the sign, so -1 becomes (-1 + 4) % 4 = 3: one turn back is three forward.
    const int turns = ((quarter_turns % 4) + 4) % 4;
    Grille result = *this;
    for (int t = 0; t < turns; ++t) {
        Grille next(side_);
        for (int index = 0; index < cell_count(); ++index)
            if (result.is_hole(index)) next.set_hole(turned_index(index, side(), turn));
        result = std::move(next);
    }
    return result;
}

Grille random_grille(int n, RandomSource& random) {
    // The construction numbers quadrant 1 row by row from 1, copies the numbers
    // into the other quadrants turned clockwise, draws every number once (the
    // first quarter of the draws for quadrant 1, and so on, the rest for quadrant
    // 4) and makes the cell of each drawn number in its quadrant a hole.
    const int count = n * n;
    // Rounded down, the remainder going to quadrant 4: n = 3 gives a share of 2, so draws 0..5
    // fill three quadrants and draws 6..8 the last.
    const int share = count / 4;
    std::vector<bool> drawn(static_cast<std::size_t>(count) + 1, false);
    Grille grille = Grille::of_size(n);
    const int side = 2 * n;
    for (int draw = 0; draw < count; ++draw) {
        // Numbers already drawn are drawn again, so the count of calls on the generator varies;
        // another way of shuffling would give other grilles from the same state.
        int number = random.uniform(count) + 1;
        while (drawn[static_cast<std::size_t>(number)])
            number = random.uniform(count) + 1;
        drawn[static_cast<std::size_t>(number)] = true;
        const int quadrant = std::min(draw / std::max(share, 1), 3);
        const int turns = share == 0 ? 3 : quadrant;  // N = 1: the one draw is quadrant 4's
        int cell = ((number - 1) / n) * side + (number - 1) % n;
        for (int t = 0; t < turns; ++t)
            cell = turned_index(cell, side, Turn::clockwise);
        grille.set_hole(cell);
    }
    return grille;
}

Grille random_grille_of_side(int side, RandomSource& random, bool centre_cut) {
    if (side % 2 == 0) return random_grille(side / 2, random);
    Grille grille = Grille::of_side(side);
    for (const Group& group : board_groups_of_side(side))
        grille.set_hole(group.cells[static_cast<std::size_t>(random.uniform(4))]);
    // The centre takes no draw, so the groups' holes are the same whether it is cut out or not.
    grille.set_hole(centre_index(side), centre_cut);
    return grille;
}

}  // namespace velmar::analysis
