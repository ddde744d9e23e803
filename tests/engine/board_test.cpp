/*
 * Checks how a board turns, resizes, clears, copies and reports its changes, by comparing its
 * cells with small text pictures in which a dot is an empty cell and # a masked one. fill_board
 * writes such a picture and board_rows reads one back at the current size, so several tests
 * enlarge the board again to see what a smaller size was hiding. Cell positions are given column
 * first, then row, both from 0. The commands on whole blocks reach their board through
 * RecordingControls, whose constructor argument is the size setting N for a square of 2N x 2N
 * cells.
 */
#include "engine/board.h"

#include <gtest/gtest.h>

#include "engine/steps.h"
#include "tests/engine/recording_controls.h"

namespace velmar {
namespace {

using testing::board_rows;
using testing::fill_board;
using Rows = std::vector<std::u16string>;

// The alphabet runs on from row to row and starts again after Z. With side 10, row 2 starts at 20,
// the letter U, and the cell at column 9, row 9 has number 99, which is 21 modulo 26, the letter
// V.
Rows letters(int side) {
    Rows rows;
    for (int r = 0; r < side; ++r) {
        std::u16string row;
        for (int c = 0; c < side; ++c)
            row += static_cast<char16_t>(u'A' + (r * side + c) % 26);
        rows.push_back(row);
    }
    return rows;
}

// On a board of side 4 a turn takes column c, row r to column 3 - r, row c. B at (1, 0) therefore
// lands at (3, 1), the end of the second row.
TEST(Board, QuarterTurnCarriesTopRowToRightColumn) {
    Board board(4, 4);
    fill_board(board, {u"ABCD", u"EFGH", u"IJKL", u"MNOP"});
    board.rotate_clockwise();
    EXPECT_EQ(board_rows(board), (Rows{u"MIEA", u"NJFB", u"OKGC", u"PLHD"}));
    // Three more turns complete the circle, so any cell lost or swapped on the way would show in
    // the comparison with the start.
    for (int turn = 0; turn < 3; ++turn)
        board.rotate_clockwise();
    EXPECT_EQ(board_rows(board), (Rows{u"ABCD", u"EFGH", u"IJKL", u"MNOP"}));
}

TEST(Board, QuarterTurnOfTwoByTwoMovesEachCornerClockwise) {
    Board board(2, 2);
    fill_board(board, {u"ab", u"dc"});  // (0,0)=a (1,0)=b (1,1)=c (0,1)=d
    board.rotate_clockwise();
    EXPECT_EQ(board_rows(board), (Rows{u"da", u"cb"}));
}

// A cell's text moves whole, however long it is. (0, 0) goes to (1, 0) and (1, 1) to (0, 1), while
// (0, 0) receives the empty text of (0, 1), so nothing of the old mask may stay behind.
TEST(Board, QuarterTurnMovesMasksAndLongTexts) {
    Board board(2, 2);
    board.set_cell(0, 0, mask_mark);
    board.set_cell(1, 1, u"25");
    board.rotate_clockwise();
    EXPECT_EQ(board.cell(1, 0), mask_mark);
    EXPECT_EQ(board.cell(0, 1), u"25");
    EXPECT_TRUE(board.cell(0, 0).empty());
}

// The column and row counts set what is shown, not what is stored. Cells cut off at 3 x 3 must
// come back unchanged at 8 x 8.
TEST(Board, ResizeNeitherEmptiesNorDrops) {
    Board board(10, 10);
    fill_board(board, letters(10));
    board.set_column_count(3);
    board.set_row_count(3);
    EXPECT_EQ(board_rows(board), (Rows{u"ABC", u"KLM", u"UVW"}));
    EXPECT_EQ(board.cell(9, 9), u"V");  // readable outside the size
    board.set_column_count(8);
    board.set_row_count(8);
    Rows expected = letters(10);
    expected.resize(8);
    for (auto& row : expected)
        row.resize(8);
    EXPECT_EQ(board_rows(board), expected);
}

// A write beyond the size is stored without enlarging the board. Column 5, row 3 comes into view
// once there are 6 columns and 4 rows.
TEST(Board, WritingOutsideTheSizeShowsWhenItGrows) {
    Board board(2, 2);
    board.set_cell(5, 3, u"x");
    EXPECT_EQ(board.column_count(), 2);
    board.set_column_count(6);
    board.set_row_count(4);
    EXPECT_EQ(board.cell(5, 3), u"x");
}

TEST(Board, ResetTableBlockEmptiesOnlyItsRowsButTheirWholeWidth) {
    testing::RecordingControls controls;
    Board& board = controls.table_block();
    board.set_column_count(10);
    board.set_row_count(10);
    fill_board(board, letters(10));
    reset_table_block(controls, 6);
    EXPECT_EQ(board_rows(board), Rows(6, u"......"));
    // The reset left the board at 6 x 6, which hides columns 6 to 9. Growing back to 10 x 10 shows
    // that rows 0 to 5 were emptied there too, while rows 6 to 9 kept their letters.
    board.set_column_count(10);
    board.set_row_count(10);
    Rows expected = letters(10);
    for (int r = 0; r < 6; ++r)
        expected[static_cast<std::size_t>(r)] = u"..........";
    EXPECT_EQ(board_rows(board), expected);
}

TEST(Board, ClearLettersKeepsOnlyMasksInTheSquareOfTheSizeSetting) {
    struct Case {
        const char* name;
        int board_side;
        Rows before;
        Rows after;
    };
    // Size setting 2: the 4 x 4 square from the top left. A single U+2588 is a letter.
    const Case cases[] = {
        {"board of the setting's size",
         4,
         {u"ab#c", u"#..d", u"e\u2588#f", u"gh##"},
         {u"..#.", u"#...", u"..#.", u"..##"}},
        {"larger board keeps what lies outside",
         6,
         {u"ab#cxy", u"#..dxy", u"e\u2588#fxy", u"gh##xy", u"zzzzzz", u"zzzzzz"},
         {u"..#.xy", u"#...xy", u"..#.xy", u"..##xy", u"zzzzzz", u"zzzzzz"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The setting stays at 2 in both cases while the board's own side varies, so the second
        // case shows that the setting, not the board, limits what is cleared.
        testing::RecordingControls controls(2);
        Board& board = controls.table_block();
        board.set_column_count(test.board_side);
        board.set_row_count(test.board_side);
        fill_board(board, test.before);
        clear_letters(controls);
        EXPECT_EQ(board_rows(board), test.after);
    }
}

// The b at column 3, row 3 is outside the 2 x 2 board when the letters are cleared, but inside the
// 4 x 4 square of setting 2, so it goes as well. The mask beside it stays.
TEST(Board, ClearLettersReachesCellsHiddenByASmallerBoard) {
    testing::RecordingControls controls(2);
    Board& board = controls.table_block();
    board.set_column_count(4);
    board.set_row_count(4);
    fill_board(board, {u"a...", u"....", u"....", u"..#b"});
    board.set_column_count(2);
    board.set_row_count(2);
    clear_letters(controls);
    board.set_column_count(4);
    board.set_row_count(4);
    EXPECT_EQ(board_rows(board), (Rows{u"....", u"....", u"....", u"..#."}));
}

// A masked table cell leaves the result as it was, and an open one overwrites it even when empty.
// In the top row, a#.# over wwww gives aw.w: a is copied, the third w is emptied, and the two
// under masks remain.
TEST(Board, CaptureLettersCopiesEmptyHolesAndSkipsMasks) {
    testing::RecordingControls controls(2);
    Board& table = controls.table_block();
    Board result;
    table.set_column_count(4);
    table.set_row_count(4);
    result.set_column_count(4);
    result.set_row_count(4);
    fill_board(result, {u"wwww", u"wwww", u"wwww", u"wwww"});
    fill_board(table, {u"a#.#", u"####", u"#b##", u".###"});
    capture_letters(controls, result);
    EXPECT_EQ(board_rows(result), (Rows{u"aw.w", u"wwww", u"wbww", u".www"}));
}

// Setting 5 gives 10 x 10. Both letters written beforehand lie inside that square, so they would
// show if the reset changed the size alone.
TEST(Board, ResetResultBlockGivesAnEmptySquareOfTwiceTheSize) {
    testing::RecordingControls controls(5);
    Board result;
    result.set_cell(0, 0, u"q");
    result.set_cell(7, 9, u"r");
    reset_result_block(controls, result);
    EXPECT_EQ(result.column_count(), 10);
    EXPECT_EQ(board_rows(result), Rows(10, u".........."));
}

// The view follows a board through its observer: every change must be told.
class ChangeLog : public BoardObserver {
public:
    void board_about_to_resize(int columns, int rows) override {
        log.push_back("resize " + std::to_string(columns) + "x" + std::to_string(rows));
    }
    void board_resized() override { log.push_back("resized"); }
    // The right and bottom edges belong to the area, so a change of one cell is logged with equal
    // corners, as in 1,0-1,0.
    void cells_changed(const CellRect& area) override {
        log.push_back("cells " + std::to_string(area.left) + "," + std::to_string(area.top) + "-" +
                      std::to_string(area.right) + "," + std::to_string(area.bottom));
    }
    std::vector<std::string> log;
};

TEST(Board, ObserverHearsEveryChangeAndNoNonChange) {
    Board board(2, 2);
    ChangeLog changes;
    board.set_observer(&changes);
    board.set_column_count(3);
    board.set_column_count(3);  // same size: nothing
    board.set_cell(1, 0, u"a");
    board.set_cell(1, 0, u"a");  // same text: nothing
    board.set_cell(0, 1, {});    // already empty: nothing
    board.set_row_count(3);
    // The board is 3 x 3 by now, and the turn carries the letter from (1, 0) to (2, 1). It is
    // reported as one change of the whole board, 0,0-2,2, not cell by cell.
    board.rotate_clockwise();
    board.empty_row(2);  // the turn left row 2 empty: nothing
    board.empty_row(1);  // holds the turned "a"
    EXPECT_EQ(changes.log,
              (std::vector<std::string>{"resize 3x2", "resized", "cells 1,0-1,0", "resize 3x3",
                                        "resized", "cells 0,0-2,2", "cells 0,1-2,1"}));
}

}  // namespace
}  // namespace velmar
