// The board's geometry: quarter turns, groups, validity and the random grille.

#include "analysis/turning_grille.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/conventions.h"
#include "engine/random_source.h"
#include "tests/analysis/grille_from_holes.h"

namespace velmar::analysis {
namespace {

using testing::grille_from_holes;

TEST(TurnedIndex, ClockwiseAndCounterclockwiseUndoEachOther) {
    // On a 4 x 4 board, cell 3 (row 0, column 2) goes clockwise to row 2,
    // column 3 and counterclockwise to row 1, column 0.
    EXPECT_EQ(turned_index(2, 4, Turn::clockwise), 2 * 4 + 3);
    EXPECT_EQ(turned_index(2, 4, Turn::counterclockwise), 1 * 4 + 0);
    for (const int side : {2, 6, 30})
        for (int index = 0; index < side * side; ++index)
            EXPECT_EQ(turned_index(turned_index(index, side, Turn::clockwise), side,
                                   Turn::counterclockwise),
                      index);
}

TEST(BoardGroups, SizeThreeMatchesTheConstructionsNumbering) {
    // The construction numbers quadrant 1 and copies it turned: the four cells of
    // a number form one group. Row 0 of the numbered 6 x 6 board reads 1 2 3 7 4 1.
    const auto groups = board_groups_of_side(6);
    ASSERT_EQ(groups.size(), 9u);
    EXPECT_EQ(groups[0], (Group{{0, 5, 35, 30}}));   // number 1: corners, clockwise
    EXPECT_EQ(groups[6], (Group{{12, 3, 23, 32}}));  // number 7: row 2 column 0 first
}

TEST(BoardGroups, CoverEveryCellButAnOddBoardsCentreOnceForEverySide) {
    for (int side = Grille::smallest_side; side <= Grille::largest_side; ++side) {
        const int half = side / 2;
        std::set<int> seen;
        const auto groups = board_groups_of_side(side);
        ASSERT_EQ(static_cast<int>(groups.size()), group_count_of_side(side));
        for (const Group& group : groups) {
            // Member 0 lies in the top-left part: h rows of h cells, or of h + 1 on an odd side.
            EXPECT_LE(group.cells[0] % side, side % 2 == 1 ? half : half - 1);
            EXPECT_LT(group.cells[0] / side, half);
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_EQ(turned_index(group.cells[k], side, Turn::clockwise),
                          group.cells[(k + 1) % 4]);
            for (const int cell : group.cells)
                EXPECT_TRUE(seen.insert(cell).second) << "side " << side << " cell " << cell;
        }
        const int centre = centre_index(side);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(side * side - (centre >= 0 ? 1 : 0)));
        if (centre >= 0) {
            EXPECT_EQ(seen.count(centre), 0u);
            EXPECT_EQ(turned_index(centre, side, Turn::clockwise), centre);
        }
    }
    EXPECT_EQ(group_count_of_side(7), 12);
    EXPECT_EQ(centre_index(7), 24);
    EXPECT_EQ(centre_index(8), -1);
}

TEST(BoardGroups, OddSideFiveStartsInATwoByThreeCorner) {
    // Rows 0 and 1, columns 0 to 2: six groups, and the centre (2, 2) in none.
    const auto groups = board_groups_of_side(5);
    ASSERT_EQ(groups.size(), 6u);
    EXPECT_EQ(groups[0], (Group{{0, 4, 24, 20}}));
    EXPECT_EQ(groups[2], (Group{{2, 14, 22, 10}}));
    EXPECT_EQ(groups[5], (Group{{7, 13, 17, 11}}));
}

TEST(Grille, AnOddBoardsCentreIsCutOutOrNotAndTurnsOntoItself) {
    Mt19937Random random(41);
    for (const bool cut : {true, false}) {
        const Grille grille = random_grille_of_side(7, random, cut);
        EXPECT_TRUE(grille.is_valid());
        EXPECT_EQ(grille.size(), std::nullopt);
        EXPECT_EQ(grille.centre_cut(), cut);
        EXPECT_EQ(grille.hole_count(), 12 + (cut ? 1 : 0));
        EXPECT_EQ(grille.text_cell_count(), cut ? 49 : 48);
        EXPECT_EQ(grille.turned(1, Turn::clockwise).centre_cut(), cut);
        EXPECT_TRUE(grille.turned(3, Turn::counterclockwise).is_valid());
    }
    // The centre says nothing of validity; a group with two holes does.
    Grille two = Grille::of_side(3);
    two.set_hole(0);
    two.set_hole(2);
    two.set_hole(1);
    EXPECT_FALSE(two.is_valid());
    EXPECT_EQ(Grille::of_size(3).size(), 3);
    EXPECT_EQ(Grille::of_size(3).text_cell_count(), 36);
}

TEST(Grille, AnEvenSideIsDrawnAsTheWindowDrawsItsSize) {
    for (const int n : {2, 7, 15}) {
        Mt19937Random a(static_cast<std::uint64_t>(n)), b(static_cast<std::uint64_t>(n));
        EXPECT_EQ(random_grille_of_side(2 * n, a), random_grille(n, b));
    }
}

// The four corners of a board form a group, member 0 the top left and the others
// clockwise from it: turned clockwise, a hole in the top-left corner is over the top
// right in the second position; counterclockwise, over the bottom left.
TEST(OpenPosition, TableOfCornersForBothDirections) {
    enum Corner { top_left, top_right, bottom_right, bottom_left };
    struct Row {
        Turn turn;
        Corner hole;    // in the first position
        Corner member;  // the cell under the hole in `position`
        int position;
    };
    const Row rows[] = {
        {Turn::clockwise, top_left, top_left, 0},
        {Turn::clockwise, top_left, top_right, 1},
        {Turn::clockwise, top_left, bottom_left, 3},
        {Turn::clockwise, bottom_right, top_right, 3},
        {Turn::clockwise, bottom_left, top_left, 1},
        {Turn::counterclockwise, bottom_right, bottom_right, 0},
        {Turn::counterclockwise, top_left, bottom_left, 1},
        {Turn::counterclockwise, top_left, top_right, 3},
        {Turn::counterclockwise, bottom_right, top_right, 1},
        {Turn::counterclockwise, bottom_left, top_left, 3},
        {Turn::counterclockwise, top_right, bottom_right, 3},
    };
    ASSERT_EQ(board_groups_of_side(4)[0], (Group{{0, 3, 15, 12}}));
    for (const Row& row : rows) {
        const std::string name = std::string(turn_name(row.turn)) + ", hole " +
                                 std::to_string(row.hole) + ", member " +
                                 std::to_string(row.member);
        EXPECT_EQ(open_position(row.member, row.hole, row.turn), row.position) << name;
        EXPECT_EQ(hole_for_position(row.member, row.position, row.turn), row.hole) << name;
    }
}

// What the formula claims, against the board itself: the grille with one hole at member
// `hole` of a group, turned `position` times, has its hole at the member that opens there.
TEST(OpenPosition, AgreesWithTurningTheGrille) {
    for (const int n : {1, 2, 3})
        for (const Group& group : board_groups_of_side(2 * n))
            for (const Turn turn : {Turn::clockwise, Turn::counterclockwise})
                for (int hole = 0; hole < 4; ++hole) {
                    Grille grille = Grille::of_size(n);
                    grille.set_hole(group.cells[static_cast<std::size_t>(hole)]);
                    for (int member = 0; member < 4; ++member) {
                        const int position = open_position(member, hole, turn);
                        EXPECT_TRUE(grille.turned(position, turn)
                                        .is_hole(group.cells[static_cast<std::size_t>(member)]))
                            << "n=" << n << " cell " << group.cells[0] << " hole " << hole
                            << " member " << member;
                        EXPECT_EQ(hole_for_position(member, position, turn), hole);
                    }
                }
}

TEST(Grille, ValidOnlyWithOneHolePerGroup) {
    EXPECT_TRUE(grille_from_holes(2, {3, 6, 9, 16}).is_valid());
    EXPECT_FALSE(grille_from_holes(2, {3, 6, 9}).is_valid());         // a group without hole
    EXPECT_FALSE(grille_from_holes(2, {1, 4, 6, 9}).is_valid());      // 1 and 4: one group
    EXPECT_FALSE(grille_from_holes(2, {3, 6, 9, 16, 1}).is_valid());  // five holes
    EXPECT_TRUE(grille_from_holes(1, {2}).is_valid());
}

TEST(Grille, TurnedFourTimesIsItselfAndEachWayUndoesTheOther) {
    const Grille grille = grille_from_holes(2, {3, 6, 9, 16});
    EXPECT_EQ(grille.turned(1, Turn::clockwise), grille_from_holes(2, {2, 7, 12, 13}));
    EXPECT_EQ(grille.turned(1, Turn::counterclockwise), grille_from_holes(2, {4, 5, 10, 15}));
    EXPECT_EQ(grille.turned(4, Turn::clockwise), grille);
    EXPECT_EQ(grille.turned(3, Turn::clockwise), grille.turned(1, Turn::counterclockwise));
}

TEST(RandomGrille, IsValidWithTheConstructionsQuadrantCounts) {
    Mt19937Random random(11);
    for (int n = 1; n <= 15; ++n) {
        const Grille grille = random_grille(n, random);
        EXPECT_TRUE(grille.is_valid()) << n;
        int top_left = 0;
        for (const int hole : grille.hole_indices())
            top_left += (hole % (2 * n) < n && hole / (2 * n) < n) ? 1 : 0;
        EXPECT_EQ(top_left, n * n / 4) << n;
    }
}

}  // namespace
}  // namespace velmar::analysis
