#include "window/print/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace velmar::print {

double largest_cell(int cells) {
    if (cells <= 0) return 0.0;
    const double room =
        SheetLayout::page_width - 2 * SheetLayout::side_margin - 2 * SheetLayout::frame;
    return std::floor(room / cells * 10.0) / 10.0;
}

double default_cell(int cells) {
    return std::min(SheetLayout::default_cell, largest_cell(cells));
}

std::optional<SheetLayout> layout_sheet(int cells, double cell) {
    // NaN fails both comparisons and is refused with the rest.
    if (cells <= 0 || !(cell >= SheetLayout::smallest_cell && cell <= largest_cell(cells)))
        return std::nullopt;
    SheetLayout layout;
    layout.cells = cells;
    layout.cell = cell;
    layout.card_size = cells * cell + 2 * SheetLayout::frame;
    layout.card_left = (SheetLayout::page_width - layout.card_size) / 2;
    return layout;
}

}  // namespace velmar::print
