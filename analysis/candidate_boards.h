#pragma once

// The one place where a cryptogram's length says which boards it can be laid out on: every
// command that is not told the size (crack, crib, the known-plaintext recovery) and the
// workbench choose it here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmar::analysis {

// A board a cryptogram fills: `blocks` blocks of 4N² characters at size N.
struct BoardFit {
    int size = 0;
    int blocks = 0;
    friend bool operator==(const BoardFit&, const BoardFit&) = default;
};

// Below this size a board is a candidate only when no larger one fits. A grille of size 1 or
// 2 moves each letter only a few places, so a message in many of its blocks is hardly
// hidden: 400 letters are N = 10 or N = 5, never 25 blocks of N = 2.
inline constexpr int smallest_size_preferred = 3;

// The boards a cryptogram of `length` characters fills, the likeliest first: every size from
// smallest_size_preferred up whose blocks it fills, largest first (a sender uses one block of
// the largest board before several of a smaller one); when none does, the largest smaller
// size that does. Empty when no size from 1 to 15 fits.
std::vector<BoardFit> candidate_boards(std::size_t length);

// The size for a text of `length` characters: `size` when one is asked for and its blocks
// of 4N² fit exactly, else the first of candidate_boards. Otherwise the reason, which begins
// with `counted`, the length as the caller counts it ("the texts have 18 characters").
std::variant<int, std::string> whole_block_size(std::size_t length, std::optional<int> size,
                                                std::string_view counted);

}  // namespace velmar::analysis
