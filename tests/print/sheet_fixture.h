#pragma once

// The sheet both the library's tests and the print command's tests draw and
// read back: the README's key on its 4 x 4 board, and where a cell of the
// grille page is read.

#include <set>
#include <string_view>

#include "tests/print/rendered_page.h"
#include "window/print/grille_sheet.h"
#include "window/print/sheet_layout.h"

namespace velmar::print_test {

// The key of the README's decryption: holes at cells 3, 6, 9 and 16.
inline constexpr std::string_view readme_key = "0010010010000001";
// Its holes, 0-based in row order on the 4 x 4 board.
inline const std::set<int> readme_holes{2, 5, 8, 15};

// A grille from a key in bits, row by row on a board of `cells` x `cells`.
inline print::PrintedGrille grille_from_bits(std::string_view bits, int cells) {
    print::PrintedGrille grille{cells, {}, {}};
    for (char bit : bits)
        grille.holes.push_back(bit == '1');
    return grille;
}

// The grey of a cell on the grille page, read away from the hole's number and
// its cutting line: a hole is grey, the card around it white.
inline int cell_grey(const RenderedPage& page, const print::SheetLayout& layout, int row,
                     int column) {
    return page.grey_at(layout.cell_left(column) + 0.7 * layout.cell,
                        layout.cell_top(row) + 0.7 * layout.cell);
}

}  // namespace velmar::print_test
