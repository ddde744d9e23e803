#pragma once

#include "engine/board.h"
#include "engine/controls.h"

namespace velmar {

// The animation step after a visible change: the area becomes the selection,
// the board is repainted at once, then the window waits the delay. Returns false
// when the run has to stop.
[[nodiscard]] bool show_step(Controls& controls, const CellRect& area, int delay_ms);

// The visible board becomes side x side and its rows 0..side-1 are emptied.
void reset_table_block(Controls& controls, int side);

// The hidden board becomes 2N x 2N (N from the size setting) and empty.
void reset_result_block(const Controls& controls, Board& result_block);

// Every cell of the 2N x 2N square of the size setting that is not masked
// becomes empty, whatever the visible board's size.
void clear_letters(Controls& controls);

// Every cell of the visible board that is not masked is copied, empty or not,
// into the same cell of the hidden board.
void capture_letters(Controls& controls, Board& result_block);

// The visible board turned a quarter turn clockwise, masks and letters alike.
void rotate_board(Controls& controls);

}  // namespace velmar
