#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/conventions.h"
#include "analysis/turning_grille.h"

namespace velmar::solver {

using analysis::Turn;
// The solver reads a cryptogram in the analysis library's conventions; it finds the key at
// start position 0, so it reads the turn and the direction and leaves `start` at 0.
using analysis::Convention;

// Turning a grille gives the same grille read from another start position: the holes turned
// `quarter_turns` clockwise.
std::vector<std::uint8_t> turned(std::vector<std::uint8_t> holes, int quarter_turns);

// The holes turned `quarter_turns` clockwise read, in `turn`, as the key read from this start.
inline int start_of(int quarter_turns, Turn turn) {
    return turn == Turn::clockwise ? quarter_turns & 3 : (4 - quarter_turns) & 3;
}

// The board's groups (a cell and its three images under quarter turns) and a fast
// reading of a cryptogram through a grille given as one hole per group.
class Reading {
public:
    Reading(int size, int blocks);

    int size() const { return size_; }
    int groups() const { return size_ * size_; }
    int cells() const { return 4 * groups(); }
    int blocks() const { return blocks_; }
    int length() const { return cells() * blocks_; }

    // Cell (row-major index) of turn r (0..3, clockwise) of group g; the group's turn 0
    // cell lies in the top-left quadrant.
    int cell(int group, int turn) const {
        return board_groups_[static_cast<std::size_t>(group)].cells[static_cast<std::size_t>(turn)];
    }

    // `holes[g]` is the turn of group g's cell that is a hole in the grille's first
    // position. Writes the text read through it under `convention` into `text`.
    template <typename T>
    void read(const std::vector<std::uint8_t>& holes, Convention convention, const T* cryptogram,
              T* text) const;

    // The inverse of read: the cryptogram that writing `text` through the grille gives.
    template <typename T>
    void write(const std::vector<std::uint8_t>& holes, Convention convention, const T* text,
               T* cryptogram) const;

    // The window's key: '1' for a hole, '0' for a covered cell, row by row.
    std::string bits(const std::vector<std::uint8_t>& holes) const;
    // The same grille as the analysis library holds it.
    analysis::Grille grille(const std::vector<std::uint8_t>& holes) const;
    // The holes of a bits key of this size with one hole in every group; empty otherwise.
    std::vector<std::uint8_t> holes_from_bits(const std::string& bits) const;

private:
    int size_;
    int blocks_;
    std::vector<analysis::Group> board_groups_;
    std::vector<int> group_of_cell_;
    std::vector<std::uint8_t> turn_of_cell_;
};

template <typename T>
void Reading::read(const std::vector<std::uint8_t>& holes, Convention convention,
                   const T* cryptogram, T* text) const {
    const int n2 = groups();
    const int m = cells();
    const int total = length();
    int next[4];
    for (int block = 0; block < blocks_; ++block) {
        for (int t = 0; t < 4; ++t)
            next[t] = block * m + t * n2;
        const T* source = cryptogram + block * m;
        for (int c = 0; c < m; ++c) {
            const int hole =
                holes[static_cast<std::size_t>(group_of_cell_[static_cast<std::size_t>(c)])];
            const int member = turn_of_cell_[static_cast<std::size_t>(c)];
            const int at = next[analysis::open_position(member, hole, convention.turn)]++;
            text[convention.reverse ? total - 1 - at : at] = source[c];
        }
    }
}

template <typename T>
void Reading::write(const std::vector<std::uint8_t>& holes, Convention convention, const T* text,
                    T* cryptogram) const {
    // Reading the cell numbers tells where each cell's character comes from.
    std::vector<int> cells(static_cast<std::size_t>(length()));
    for (int c = 0; c < length(); ++c)
        cells[static_cast<std::size_t>(c)] = c;
    std::vector<int> order(cells.size());
    read(holes, convention, cells.data(), order.data());
    for (std::size_t i = 0; i < order.size(); ++i)
        cryptogram[order[i]] = text[i];
}

}  // namespace velmar::solver
