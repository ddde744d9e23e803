#pragma once

#include <cstdint>
#include <optional>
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
// reading of a cryptogram through a grille given as one hole per group. A board of odd side
// has a centre besides, which belongs to no group: the reading holds whether it is cut out
// and in which position it is read, so that the search's holes are the groups' alone.
class Reading {
public:
    // A board of even side 2 * `size`.
    Reading(int size, int blocks);
    // A board of any side; `centre` is how an odd board's centre is read (none when it is
    // not cut out), and is ignored on an even board.
    static Reading of_side(int side, int blocks, std::optional<analysis::Centre> centre);

    int side() const { return side_; }
    // The size N of an even board; 0 on an odd one.
    int size() const { return side_ % 2 == 0 ? side_ / 2 : 0; }
    bool has_centre() const { return side_ % 2 == 1; }
    // How the centre is read: none on an even board or when it is not cut out.
    std::optional<analysis::Centre> centre() const { return centre_; }
    bool centre_cut() const { return centre_.has_value(); }
    int groups() const { return groups_; }
    // The characters of one block of cryptogram (S²) and of text (one fewer when the
    // centre takes a null).
    int cells() const { return side_ * side_; }
    int text_cells() const { return cells() - (has_centre() && !centre_cut() ? 1 : 0); }
    int blocks() const { return blocks_; }
    // The text's length; the cryptogram's is cryptogram_length().
    int length() const { return text_cells() * blocks_; }
    int cryptogram_length() const { return cells() * blocks_; }

    // Cell (row-major index) of turn r (0..3, clockwise) of group g; the group's turn 0
    // cell lies in the top-left part of the board.
    int cell(int group, int turn) const {
        return board_groups_[static_cast<std::size_t>(group)].cells[static_cast<std::size_t>(turn)];
    }

    // `holes[g]` is the turn of group g's cell that is a hole in the grille's first
    // position. Writes the text read through it under `convention` (length() characters)
    // into `text`; the centre is read as the reading holds, whatever the convention says.
    template <typename T>
    void read(const std::vector<std::uint8_t>& holes, Convention convention, const T* cryptogram,
              T* text) const;

    // The inverse of read: the cryptogram that writing `text` through the grille gives. A
    // centre that is not cut out keeps what `cryptogram` held there.
    template <typename T>
    void write(const std::vector<std::uint8_t>& holes, Convention convention, const T* text,
               T* cryptogram) const;

    // The window's key: '1' for a hole, '0' for a covered cell, row by row.
    std::string bits(const std::vector<std::uint8_t>& holes) const;
    // The same grille as the analysis library holds it.
    analysis::Grille grille(const std::vector<std::uint8_t>& holes) const;
    // The holes of a bits key of this side with one hole in every group and its centre cut
    // out as this reading's is; empty otherwise.
    std::vector<std::uint8_t> holes_from_bits(const std::string& bits) const;

private:
    Reading(int side, int blocks, std::optional<analysis::Centre> centre);

    int side_;
    int blocks_;
    std::optional<analysis::Centre> centre_;
    int groups_;
    std::vector<analysis::Group> board_groups_;
    // -1 for the centre.
    std::vector<int> group_of_cell_;
    std::vector<std::uint8_t> turn_of_cell_;
};

template <typename T>
void Reading::read(const std::vector<std::uint8_t>& holes, Convention convention,
                   const T* cryptogram, T* text) const {
    const int g = groups();
    const int m = cells();
    const int per_block = text_cells();
    const int total = length();
    // A cut-out centre is one more character of the position that reads it.
    const int centre_position = centre_ ? analysis::centre_position(*centre_) : -1;
    int next[4];
    for (int block = 0; block < blocks_; ++block) {
        for (int t = 0; t < 4; ++t)
            next[t] = block * per_block + t * g + (centre_position >= 0 && t > centre_position);
        const T* source = cryptogram + block * m;
        for (int c = 0; c < m; ++c) {
            const int group = group_of_cell_[static_cast<std::size_t>(c)];
            int at;
            if (group < 0) {
                if (centre_position < 0) continue;
                at = next[centre_position]++;
            } else {
                const int member = turn_of_cell_[static_cast<std::size_t>(c)];
                at = next[analysis::open_position(member, holes[static_cast<std::size_t>(group)],
                                                  convention.turn)]++;
            }
            text[convention.reverse ? total - 1 - at : at] = source[c];
        }
    }
}

template <typename T>
void Reading::write(const std::vector<std::uint8_t>& holes, Convention convention, const T* text,
                    T* cryptogram) const {
    // Reading the cell numbers tells where each cell's character comes from.
    std::vector<int> cells(static_cast<std::size_t>(cryptogram_length()));
    for (std::size_t c = 0; c < cells.size(); ++c)
        cells[c] = static_cast<int>(c);
    std::vector<int> order(static_cast<std::size_t>(length()));
    read(holes, convention, cells.data(), order.data());
    for (std::size_t i = 0; i < order.size(); ++i)
        cryptogram[order[i]] = text[i];
}

}  // namespace velmar::solver
