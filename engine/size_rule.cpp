/*
 * Fits the board and source text to a new size.
 */
#include "engine/size_rule.h"

#include <string>

namespace velmar {

bool apply_table_width(Controls& controls, int n) {
    Board& board = controls.table_block();
    board.set_column_count(n);
    board.set_row_count(n);
    const auto limit = static_cast<std::size_t>(source_limit_for(n));
    const std::u16string source = controls.text(Field::source);
    // With n = 5 the limit is 100: exactly 100 characters stay, 101 lose the last.
    if (source.size() <= limit) return false;
    controls.set_text(Field::source, std::u16string_view(source).substr(0, limit));
    return true;
}

}  // namespace velmar
