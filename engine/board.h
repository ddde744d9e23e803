#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmar {

// The text every covered cell holds: three FULL BLOCK characters.
inline constexpr std::u16string_view mask_mark = u"\u2588\u2588\u2588";

inline bool is_masked(std::u16string_view text) {
    return text == mask_mark;
}

// A rectangle of cells, both corners included.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

inline CellRect single_cell(int column, int row) {
    return {column, row, column, row};
}

// Told about every change of a board, so that a view can follow it.
class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    // The board is about to take the given size (one of the two may be unchanged).
    virtual void board_about_to_resize(int columns, int rows) = 0;
    virtual void board_resized() = 0;
    // Cells inside the rectangle changed; it may reach beyond the current size.
    virtual void cells_changed(const CellRect& area) = 0;
};

// A grid of text cells addressed as (column, row) from the top left. The texts
// do not depend on the size: cells outside the current size keep their texts
// out of sight, can be read and written, and show again when the board grows.
class Board {
public:
    Board(int columns = 1, int rows = 1);

    int column_count() const { return columns_; }
    int row_count() const { return rows_; }
    void set_column_count(int columns);
    void set_row_count(int rows);

    // Any column and row of 0 or more, inside the current size or not.
    const std::u16string& cell(int column, int row) const;
    void set_cell(int column, int row, std::u16string_view text);

    // Every cell of the row that holds a text, also beyond the column count, becomes empty.
    void empty_row(int row);

    // A quarter turn clockwise of the square of side row_count(): the cell in
    // column c, row r goes to column side - 1 - r, row c.
    void rotate_clockwise();

    void set_observer(BoardObserver* observer) { observer_ = observer; }

private:
    std::u16string& stored_cell(int column, int row);
    void changed(const CellRect& area) const;

    int columns_;
    int rows_;
    std::vector<std::vector<std::u16string>> texts_;  // rows of stored cells, ragged
    std::vector<std::u16string> scratch_;             // the turned copy of rotate_clockwise
    BoardObserver* observer_ = nullptr;
};

}  // namespace velmar
