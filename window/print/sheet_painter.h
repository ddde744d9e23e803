#pragma once

#include <QPainter>
#include <string_view>

#include "window/print/grille_sheet.h"
#include "window/print/sheet_layout.h"

namespace velmar::print {

// Both pages are drawn in the device's own units, given per millimetre, so
// that fonts keep their size in points on every device.
void paint_grille_page(QPainter& painter, double units_per_mm, const SheetLayout& layout,
                       const PrintedGrille& grille);

// One board of text, page of the given number of pages.
void paint_board_page(QPainter& painter, double units_per_mm, const SheetLayout& layout,
                      std::u16string_view block, int page, int pages);

// The number of the quadrant a cell lies in: 1 top left, 2 top right,
// 3 bottom right, 4 bottom left. On an odd side 2m + 1 the quadrants are the
// m x (m + 1) rectangles that quarter turns carry into one another around the
// centre (rows 0..m-1 and columns 0..m the first), and the centre is in none (0).
int quadrant_of(int column, int row, int cells);

}  // namespace velmar::print
