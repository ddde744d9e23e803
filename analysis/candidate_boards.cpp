/*
 * Tries board sides from largest to smallest and keeps those whose square divides the text length.
 * whole_block_side checks a given side or takes the first of that list, and on failure returns a
 * message instead of a side.
 */
#include "analysis/candidate_boards.h"

#include "analysis/turning_grille.h"

namespace velmar::analysis {

std::vector<BoardFit> candidate_boards(std::size_t length) {
    std::vector<BoardFit> boards;
    // Zero is divisible by every block, so without this the list would hold boards of 0 blocks.
    if (length == 0) return boards;
    for (int side = Grille::largest_side; side >= Grille::smallest_side; --side) {
        const auto block = static_cast<std::size_t>(side * side);
        if (length % block != 0) continue;
        // Checked after the division, so 16 gives side 4 alone, while 400 gives 20, 10 and 5 and
        // stops at 4.
        if (side < smallest_side_preferred && !boards.empty()) break;
        boards.push_back({side, static_cast<int>(length / block)});
    }
    return boards;
}

std::variant<int, std::string> whole_block_side(std::size_t length, std::optional<int> side,
                                                std::string_view counted) {
    // Length 0 passes with a given side, but fails without one.
    if (side) {
        const auto block = static_cast<std::size_t>(*side * *side);
        if (length % block == 0) return *side;
        return std::string(counted) + ", not a whole number of blocks of " + std::to_string(block) +
               " for " + board_name(*side);
    }
    if (const auto boards = candidate_boards(length); !boards.empty()) return boards.front().side;
    return std::string(counted) + ": no board of side " + std::to_string(Grille::smallest_side) +
           " to " + std::to_string(Grille::largest_side) +
           " takes them in whole blocks of S² characters";
}

std::string side_name(int side) {
    return std::to_string(side) + " x " + std::to_string(side);
}

std::string board_name(int side) {
    if (side % 2 == 0) return "size " + std::to_string(side / 2);
    return "side " + std::to_string(side);
}

}  // namespace velmar::analysis
