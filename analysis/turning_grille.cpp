#include "analysis/turning_grille.h"

#include <algorithm>
#include <cassert>

namespace velmar::analysis {

int turned_index(int index, int side, Turn turn) {
    const int row = index / side;
    const int column = index % side;
    if (turn == Turn::clockwise) return column * side + (side - 1 - row);
    return (side - 1 - column) * side + row;
}

std::vector<Group> board_groups(int n) {
    const int side = 2 * n;
    std::vector<Group> groups;
    groups.reserve(static_cast<std::size_t>(n * n));
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            Group group;
            group.cells[0] = row * side + column;
            for (std::size_t k = 1; k < 4; ++k)
                group.cells[k] = turned_index(group.cells[k - 1], side, Turn::clockwise);
            groups.push_back(group);
        }
    }
    return groups;
}

Grille::Grille(int n) : n_(n), holes_(static_cast<std::size_t>(4 * n * n), 0) {
    assert(n >= smallest_size && n <= largest_size);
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
    for (const Group& group : board_groups(n_)) {
        int holes = 0;
        for (const int cell : group.cells)
            holes += is_hole(cell) ? 1 : 0;
        if (holes != 1) return false;
    }
    return true;
}

Grille Grille::turned(int quarter_turns, Turn turn) const {
    const int turns = ((quarter_turns % 4) + 4) % 4;
    Grille result = *this;
    for (int t = 0; t < turns; ++t) {
        Grille next(n_);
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
    const int share = count / 4;
    std::vector<bool> drawn(static_cast<std::size_t>(count) + 1, false);
    Grille grille(n);
    const int side = 2 * n;
    for (int draw = 0; draw < count; ++draw) {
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

}  // namespace velmar::analysis
