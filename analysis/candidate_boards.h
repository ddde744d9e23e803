#pragma once

// The one place where a cryptogram's length says which boards it can be laid out on: every
// command that is not told the side (crack, crib, the known-plaintext recovery) and the
// workbench choose it here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmar::analysis {

// A board a cryptogram fills: `blocks` blocks of S² characters on a board of side S.
struct BoardFit {
    int side = 0;
    int blocks = 0;
    friend bool operator==(const BoardFit&, const BoardFit&) = default;
};

// Below this side a board is a candidate only when no larger one fits. A board of side 2, 3
// or 4 moves each letter only a few places, so a message in many of its blocks is hardly
// hidden: 400 letters are 20 x 20, 10 x 10 or 5 x 5, never 25 blocks of 4 x 4.
inline constexpr int smallest_side_preferred = 5;

// The boards a cryptogram of `length` characters fills, the likeliest first: every side from
// smallest_side_preferred up whose blocks it fills, largest first (a sender uses one block of
// the largest board before several of a smaller one); when none does, the largest smaller
// side that does. Empty when no side from 2 to 30 fits.
std::vector<BoardFit> candidate_boards(std::size_t length);

// The side for a text of `length` characters: `side` when one is asked for and its blocks
// of S² fit exactly, else the first of candidate_boards. Otherwise the reason, which begins
// with `counted`, the length as the caller counts it ("the texts have 18 characters").
std::variant<int, std::string> whole_block_side(std::size_t length, std::optional<int> side,
                                                std::string_view counted);

// "10 x 10": a board's side as its users name it.
std::string side_name(int side);
// "size 5" for an even side, as the grille is known by its size N, and "side 7" for an odd one.
std::string board_name(int side);

}  // namespace velmar::analysis
