#include "engine/encryption.h"

#include "engine/steps.h"

namespace velmar {

namespace {

// Writes the block's characters into the empty cells of the board in row order.
bool write_block_into_holes(Controls& controls, std::u16string_view block) {
    const int side = 2 * controls.table_width();
    const int delay = 5 * delay_unit(controls.animation_speed());
    Board& board = controls.table_block();
    std::size_t next = 0;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            if (next == block.size()) return true;
            if (!board.cell(c, r).empty()) continue;
            board.set_cell(c, r, block.substr(next++, 1));
            if (!show_step(controls, single_cell(c, r), delay)) return false;
        }
    }
    return true;
}

// Shows the hidden board on the visible one cell by cell, appending each cell
// to the cryptogram field.
bool show_cryptogram(Controls& controls, const Board& result) {
    const int delay = 5 * delay_unit(controls.animation_speed());
    const int side = 2 * controls.table_width();
    Board& board = controls.table_block();
    for (int r = 0; r < side; ++r)
        board.empty_row(r);
    for (int r = 0; r < result.row_count(); ++r) {
        for (int c = 0; c < result.column_count(); ++c) {
            const auto& text = result.cell(c, r);
            board.set_cell(c, r, text);
            controls.append_text(Field::cryptogram, text);
            if (!show_step(controls, single_cell(c, r), delay)) return false;
        }
    }
    return true;
}

}  // namespace

std::u16string prepared_text(std::u16string_view source, int n, RandomSource& random) {
    return padded_to_length(source, 4 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n),
                            random);
}

bool encrypt_source_text(Controls& controls, RandomSource& random, ChosenNumbers& chosen,
                         Board& result_block, std::u16string* prepared) {
    const int n = controls.table_width();
    if (!build_grille(controls, random, chosen)) return false;
    const std::u16string text = prepared_text(controls.text(Field::source), n, random);
    if (prepared) *prepared = text;
    controls.set_text(Field::key, read_key_from_board(controls.table_block()));
    reset_result_block(controls, result_block);

    // Blocks of N² characters: the first through the grille as built, each next
    // one through the grille turned a further quarter turn clockwise.
    const std::size_t block_size = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    for (std::size_t start = 0, blocks = 0; start < text.size(); start += block_size) {
        if (++blocks > 1) rotate_board(controls);
        clear_letters(controls);
        if (!write_block_into_holes(controls, std::u16string_view(text).substr(start, block_size)))
            return false;
        capture_letters(controls, result_block);
    }
    return show_cryptogram(controls, result_block);
}

}  // namespace velmar
