/*
 * Records for each board cell its group and turn at construction, then converts one grille between
 * three forms: a hole turn per group, a string of '0' and '1', and the analysis library's grille.
 * An odd board's centre lies outside the groups, so each conversion between the forms handles it
 * apart from `holes`.
 */
#include "solver/reading.h"

namespace velmar::solver {

std::vector<std::uint8_t> turned(std::vector<std::uint8_t> holes, int quarter_turns) {
    // The mask keeps the result in 0..3, for negative turns too: a hole at 3 turned by 2 gives 5 &
    // 3 = 1.
    for (auto& h : holes)
        h = static_cast<std::uint8_t>((h + quarter_turns) & 3);
    return holes;
}

Reading::Reading(int size, int blocks) : Reading(2 * size, blocks, std::nullopt) {}

Reading Reading::of_side(int side, int blocks, std::optional<analysis::Centre> centre) {
    // Dropping the centre on an even side keeps centre_cut() false there; otherwise the
    // conversions would cut a cell that belongs to a group.
    return Reading(side, blocks, side % 2 == 1 ? centre : std::nullopt);
}

Reading::Reading(int side, int blocks, std::optional<analysis::Centre> centre)
    : side_(side),
      blocks_(blocks),
      centre_(centre),
      groups_(analysis::group_count_of_side(side)),
      board_groups_(analysis::board_groups_of_side(side)),
      group_of_cell_(static_cast<std::size_t>(side * side), -1),
      turn_of_cell_(static_cast<std::size_t>(side * side)) {
    // A cell that no group names keeps -1, which read() tests to recognise the centre.
    for (std::size_t group = 0; group < board_groups_.size(); ++group)
        for (std::size_t turn = 0; turn < 4; ++turn) {
            const auto index = static_cast<std::size_t>(board_groups_[group].cells[turn]);
            group_of_cell_[index] = static_cast<int>(group);
            turn_of_cell_[index] = static_cast<std::uint8_t>(turn);
        }
}

std::string Reading::bits(const std::vector<std::uint8_t>& holes) const {
    std::string key(static_cast<std::size_t>(cells()), '0');
    for (int g = 0; g < groups(); ++g)
        key[static_cast<std::size_t>(cell(g, holes[static_cast<std::size_t>(g)]))] = '1';
    if (centre_cut()) key[static_cast<std::size_t>(analysis::centre_index(side_))] = '1';
    return key;
}

analysis::Grille Reading::grille(const std::vector<std::uint8_t>& holes) const {
    analysis::Grille g = analysis::Grille::of_side(side_);
    for (int group = 0; group < groups(); ++group)
        g.set_hole(cell(group, holes[static_cast<std::size_t>(group)]));
    if (centre_cut()) g.set_hole(analysis::centre_index(side_));
    return g;
}

std::vector<std::uint8_t> Reading::holes_from_bits(const std::string& bits) const {
    if (bits.size() != static_cast<std::size_t>(cells())) return {};
    // Comparing with the one expected character also refuses anything but '0' or '1' at the
    // centre.
    if (has_centre() &&
        bits[static_cast<std::size_t>(analysis::centre_index(side_))] != (centre_cut() ? '1' : '0'))
        return {};
    std::vector<std::uint8_t> holes(static_cast<std::size_t>(groups()));
    for (int g = 0; g < groups(); ++g) {
        int found = 0;
        for (int t = 0; t < 4; ++t) {
            const char b = bits[static_cast<std::size_t>(cell(g, t))];
            if (b == '1') {
                holes[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(t);
                ++found;
            } else if (b != '0') {
                return {};
            }
        }
        // Without this check a group with no hole would pass as turn 0, and one with two holes as
        // the later turn.
        if (found != 1) return {};
    }
    return holes;
}

}  // namespace velmar::solver
