#include "window/print/sheet_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace velmar::print {
namespace {

struct CellCase {
    const char* name;
    int cells;
    double default_mm;
    double largest_mm;
};

// Rows print by their names, so that CTest's names stay the same from build to build.
void PrintTo(const CellCase& row, std::ostream* out) {
    *out << row.name;
}

class CellSizes : public testing::TestWithParam<CellCase> {};

TEST_P(CellSizes, DefaultAndLargestCellFitThePage) {
    const CellCase& c = GetParam();
    EXPECT_DOUBLE_EQ(default_cell(c.cells), c.default_mm);
    EXPECT_NEAR(largest_cell(c.cells), c.largest_mm, 1e-9);

    const auto layout = layout_sheet(c.cells, largest_cell(c.cells));
    ASSERT_TRUE(layout);
    EXPECT_GE(layout->card_left, SheetLayout::side_margin - 1e-9);
    EXPECT_LE(layout->card_left + layout->card_size,
              SheetLayout::page_width - SheetLayout::side_margin + 1e-9);
    EXPECT_NEAR(layout->board_size(), c.cells * largest_cell(c.cells), 1e-9);
    EXPECT_FALSE(layout_sheet(c.cells, largest_cell(c.cells) + 0.1));
}

INSTANTIATE_TEST_SUITE_P(Boards, CellSizes,
                         testing::Values(CellCase{"size_2", 4, 10.0, 41.5},
                                         CellCase{"size_8", 16, 10.0, 10.3},
                                         CellCase{"size_9", 18, 9.2, 9.2},
                                         CellCase{"size_15", 30, 5.5, 5.5}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SheetLayout, RefusesCellsTooSmallOrNotANumber) {
    EXPECT_FALSE(layout_sheet(4, 2.9));
    EXPECT_TRUE(layout_sheet(4, 3.0));
    EXPECT_FALSE(layout_sheet(4, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(layout_sheet(4, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(layout_sheet(0, 10.0));
}

TEST(SheetLayout, CardIsCentredAndTheBoardSitsInsideItsFrame) {
    const auto layout = layout_sheet(10, 10.0);
    ASSERT_TRUE(layout);
    EXPECT_DOUBLE_EQ(layout->card_size, 120.0);
    EXPECT_DOUBLE_EQ(layout->card_left, 45.0);
    EXPECT_DOUBLE_EQ(layout->cell_left(0), 55.0);
    EXPECT_DOUBLE_EQ(layout->cell_top(9), SheetLayout::card_top + 10.0 + 90.0);
}

}  // namespace
}  // namespace velmar::print
