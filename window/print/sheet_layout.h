#pragma once

#include <optional>

namespace velmar::print {

// Where everything lies on an A4 page, in millimetres from its top left. The
// card is the board with a frame around it; the frame carries the marks and
// keeps the card in one piece once the holes are cut. The board page puts its
// board at the same place, so that the cut card laid on it covers it exactly.
struct SheetLayout {
    static constexpr double page_width = 210.0;
    static constexpr double page_height = 297.0;
    static constexpr double side_margin = 12.0;
    static constexpr double frame = 10.0;
    static constexpr double card_top = 32.0;
    static constexpr double smallest_cell = 3.0;
    static constexpr double default_cell = 10.0;

    int cells = 0;  // cells along a side: 2N
    double cell = 0.0;
    double card_left = 0.0;
    double card_size = 0.0;

    double board_left() const { return card_left + frame; }
    double board_top() const { return card_top + frame; }
    double board_size() const { return cells * cell; }
    // The top left corner of the cell in the given column and row.
    double cell_left(int column) const { return board_left() + column * cell; }
    double cell_top(int row) const { return board_top() + row * cell; }
};

// The largest cell, in whole tenths of a millimetre, with which a board of the
// given side still fits on the page.
double largest_cell(int cells);

// The default cell: 10 mm, or less where the board would not fit.
double default_cell(int cells);

// The layout for a board of the given side; nothing when the cell is smaller
// than smallest_cell or larger than largest_cell(cells).
std::optional<SheetLayout> layout_sheet(int cells, double cell);

}  // namespace velmar::print
