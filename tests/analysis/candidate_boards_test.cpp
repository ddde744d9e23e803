#include "analysis/candidate_boards.h"

#include <gtest/gtest.h>

namespace velmar::analysis {
namespace {

TEST(CandidateBoards, EveryBoardFromSizeThreeLargestFirstAndASmallerOneOnlyAlone) {
    const struct {
        std::size_t length;
        std::vector<BoardFit> boards;
    } cases[] = {
        {0, {}},
        {18, {}},
        {4, {{1, 1}}},
        {16, {{2, 1}}},  // not also 4 blocks of size 1
        {32, {{2, 2}}},
        {36, {{3, 1}}},
        {144, {{6, 1}, {3, 4}}},  // not 9 blocks of size 2
        {400, {{10, 1}, {5, 4}}},
        {900, {{15, 1}, {5, 9}, {3, 25}}},
        {1800, {{15, 2}, {5, 18}, {3, 50}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(candidate_boards(c.length), c.boards) << c.length;
}

TEST(WholeBlockSize, TheAskedSizeWhenItFitsElseTheFirstCandidate) {
    EXPECT_EQ(std::get<int>(whole_block_size(900, std::nullopt, "")), 15);
    EXPECT_EQ(std::get<int>(whole_block_size(900, 5, "")), 5);
    EXPECT_EQ(std::get<int>(whole_block_size(4, std::nullopt, "")), 1);
    EXPECT_EQ(std::get<std::string>(whole_block_size(900, 4, "the texts have 900 characters")),
              "the texts have 900 characters, not a whole number of blocks of 64 for size 4");
    EXPECT_EQ(std::get<std::string>(whole_block_size(18, std::nullopt, "18 characters")),
              "18 characters: no board of size 1 to 15 takes them in whole blocks of 4N² "
              "characters");
}

}  // namespace
}  // namespace velmar::analysis
