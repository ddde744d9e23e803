// The board's geometry: quarter turns, groups, validity and the random grille.

#include "analysis/turning_grille.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/conventions.h"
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
    const auto groups = board_groups(3);
    ASSERT_EQ(groups.size(), 9u);
    EXPECT_EQ(groups[0], (Group{{0, 5, 35, 30}}));   // number 1: corners, clockwise
    EXPECT_EQ(groups[6], (Group{{12, 3, 23, 32}}));  // number 7: row 2 column 0 first
}

TEST(BoardGroups, CoverEveryCellOnceForEverySize) {
    for (int n = Grille::smallest_size; n <= Grille::largest_size; ++n) {
        std::set<int> seen;
        for (const Group& group : board_groups(n)) {
            EXPECT_LT(group.cells[0] % (2 * n), n);
            EXPECT_LT(group.cells[0] / (2 * n), n);
            for (const int cell : group.cells)
                EXPECT_TRUE(seen.insert(cell).second) << "n=" << n << " cell " << cell;
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(4 * n * n));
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
    ASSERT_EQ(board_groups(2)[0], (Group{{0, 3, 15, 12}}));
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
        for (const Group& group : board_groups(n))
            for (const Turn turn : {Turn::clockwise, Turn::counterclockwise})
                for (int hole = 0; hole < 4; ++hole) {
                    Grille grille(n);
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
