/*
 * Stores the texts of a grid apart from its size, in rows that grow only when a cell is written.
 * Resizing therefore changes just the two counts, and reading past the stored cells yields an
 * empty text. Size changes are announced to the observer before and after, content changes once
 * they are made.
 */
#include "engine/board.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace velmar {

namespace {
// Lets cell() return a reference even where nothing is stored.
const std::u16string empty_text;
}

Board::Board(int columns, int rows) : columns_(columns), rows_(rows) {}

void Board::set_column_count(int columns) {
    assert(columns > 0);
    if (columns == columns_) return;
    if (observer_) observer_->board_about_to_resize(columns, rows_);
    columns_ = columns;
    if (observer_) observer_->board_resized();
}

void Board::set_row_count(int rows) {
    assert(rows > 0);
    if (rows == rows_) return;
    if (observer_) observer_->board_about_to_resize(columns_, rows);
    rows_ = rows;
    if (observer_) observer_->board_resized();
}

const std::u16string& Board::cell(int column, int row) const {
    assert(column >= 0 && row >= 0);
    if (static_cast<std::size_t>(row) >= texts_.size()) return empty_text;
    const auto& stored_row = texts_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= stored_row.size()) return empty_text;
    return stored_row[static_cast<std::size_t>(column)];
}

std::u16string& Board::stored_cell(int column, int row) {
    assert(column >= 0 && row >= 0);
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (r >= texts_.size()) texts_.resize(r + 1);
    auto& stored_row = texts_[r];
    // At least doubling keeps left-to-right writes from resizing every time: a row of 4 written at
    // column 4 grows to 8.
    if (c >= stored_row.size()) stored_row.resize(std::max(c + 1, stored_row.size() * 2));
    return stored_row[c];
}

void Board::set_cell(int column, int row, std::u16string_view text) {
    // Checked through cell(), which never grows the storage as stored_cell() would.
    if (text.empty() && cell(column, row).empty()) return;  // nothing to store
    auto& stored = stored_cell(column, row);
    if (stored == text) return;
    stored.assign(text);
    changed(single_cell(column, row));
}

void Board::empty_row(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= texts_.size()) return;
    auto& stored_row = texts_[static_cast<std::size_t>(row)];
    int last_changed = -1;
    for (std::size_t c = 0; c < stored_row.size(); ++c) {
        if (!stored_row[c].empty()) {
            stored_row[c].clear();
            last_changed = static_cast<int>(c);
        }
    }
    // One rectangle from column 0 to the last cleared cell; a row that was already empty reports
    // nothing.
    if (last_changed >= 0) changed({0, row, last_changed, row});
}

void Board::rotate_clockwise() {
    const int side = rows_;
    const auto cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    // Never shrinks, so a smaller square uses only its front part.
    if (scratch_.size() < cells) scratch_.resize(cells);
    // Move the square out, then each text to its turned place; short texts stay
    // in their small-string buffers, so a turn allocates nothing once warm.
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            scratch_[static_cast<std::size_t>(r * side + c)] = std::move(stored_cell(c, r));
    // With side 3, the text of column 2, row 0 goes to column 2, row 2. The turn maps the square
    // onto itself, so every moved-from cell gets a text again.
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            stored_cell(side - 1 - r, c) =
                std::move(scratch_[static_cast<std::size_t>(r * side + c)]);
    // Sent only after both passes, so the observer never reads a half-turned board.
    changed({0, 0, side - 1, side - 1});
}

void Board::changed(const CellRect& area) const {
    if (observer_) observer_->cells_changed(area);
}

}  // namespace velmar
