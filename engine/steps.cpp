/*
 * Provides the board operations that the cipher runs are composed of. A writing pass clears the
 * old letters, fills the holes, captures them and then turns the board.
 */
#include "engine/steps.h"

namespace velmar {

bool show_step(Controls& controls, const CellRect& area, int delay_ms) {
    controls.select(area);
    controls.repaint_board();
    return controls.wait(delay_ms);
}

void reset_table_block(Controls& controls, int side) {
    Board& board = controls.table_block();
    board.set_column_count(side);
    board.set_row_count(side);
    for (int r = 0; r < side; ++r)
        board.empty_row(r);
}

void reset_result_block(const Controls& controls, Board& result_block) {
    const int side = 2 * controls.table_width();
    Board& board = result_block;
    board.set_column_count(side);
    board.set_row_count(side);
    for (int r = 0; r < board.row_count(); ++r)
        board.empty_row(r);
}

// Writing fills empty cells only, so letters left from the previous pass would block their holes.
// Masks stay, as they are the grille itself.
void clear_letters(Controls& controls) {
    const int side = 2 * controls.table_width();
    Board& board = controls.table_block();
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            if (!is_masked(board.cell(c, r))) board.set_cell(c, r, {});
}

// Skipping masked cells preserves what earlier passes put there, so the hidden board fills up over
// the four positions.
void capture_letters(Controls& controls, Board& result_block) {
    const Board& board = controls.table_block();
    Board& result = result_block;
    const int rows = board.row_count();
    for (int r = 0; r < rows; ++r) {
        const int columns = board.column_count();
        for (int c = 0; c < columns; ++c) {
            const auto& text = board.cell(c, r);
            if (!is_masked(text)) result.set_cell(c, r, text);
        }
    }
}

void rotate_board(Controls& controls) {
    controls.table_block().rotate_clockwise();
}

}  // namespace velmar
