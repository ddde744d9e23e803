/*
 * Checks which square boards a text's length fills in whole blocks, and which single side is then
 * chosen. One test pins the whole list and its order; the other shows that with no side asked for,
 * the choice is the head of that list, and pins the wording of refusals.
 */
#include "analysis/candidate_boards.h"

#include <gtest/gtest.h>

namespace velmar::analysis {
namespace {

TEST(CandidateBoards, EveryBoardFromSideFiveLargestFirstAndASmallerOneOnlyAlone) {
    const struct {
        std::size_t length;
        // Side, then number of blocks: 144 gives side 12 once and side 6 four times (144 / 36),
        // while sides 4, 3 and 2 divide it too but are left out.
        std::vector<BoardFit> boards;
    } cases[] = {
        {0, {}},
        {7, {}},
        {4, {{2, 1}}},
        {18, {{3, 2}}},
        {16, {{4, 1}}},  // not also 4 blocks of side 2
        {32, {{4, 2}}},
        {25, {{5, 1}}},
        {36, {{6, 1}}},  // not 4 blocks of side 3 or 9 of side 2
        {49, {{7, 1}}},
        {98, {{7, 2}}},
        {144, {{12, 1}, {6, 4}}},
        {225, {{15, 1}, {5, 9}}},
        {400, {{20, 1}, {10, 4}, {5, 16}}},
        {441, {{21, 1}, {7, 9}}},
        {841, {{29, 1}}},
        {900, {{30, 1}, {15, 4}, {10, 9}, {6, 25}, {5, 36}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(candidate_boards(c.length), c.boards) << c.length;
}

TEST(WholeBlockSide, TheAskedSideWhenItFitsElseTheFirstCandidate) {
    EXPECT_EQ(std::get<int>(whole_block_side(900, std::nullopt, "")), 30);
    EXPECT_EQ(std::get<int>(whole_block_side(900, 10, "")), 10);
    EXPECT_EQ(std::get<int>(whole_block_side(900, 15, "")), 15);
    EXPECT_EQ(std::get<int>(whole_block_side(4, std::nullopt, "")), 2);
    // 900 leaves 4 over after 14 blocks of 64. The message gives an even side as its half, so 8
    // reads as size 4, but an odd side as itself.
    EXPECT_EQ(std::get<std::string>(whole_block_side(900, 8, "the texts have 900 characters")),
              "the texts have 900 characters, not a whole number of blocks of 64 for size 4");
    EXPECT_EQ(std::get<std::string>(whole_block_side(900, 7, "the texts have 900 characters")),
              "the texts have 900 characters, not a whole number of blocks of 49 for side 7");
    EXPECT_EQ(std::get<std::string>(whole_block_side(7, std::nullopt, "7 characters")),
              "7 characters: no board of side 2 to 30 takes them in whole blocks of S² "
              "characters");
}

}  // namespace
}  // namespace velmar::analysis
