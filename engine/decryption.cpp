#include "engine/decryption.h"

#include <cmath>
#include <string>

#include "engine/steps.h"

namespace velmar {

int grille_size_for_key(std::size_t key_length) {
    int n = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(key_length)) / 2.0));
    // Guard the floating-point root against rounding on either side.
    while (n > 1 &&
           4 * static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(n - 1) >= key_length)
        --n;
    while (4 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n) < key_length)
        ++n;
    return n < 1 ? 1 : n;
}

bool decrypt_cryptogram(Controls& controls) {
    const int delay = 5 * delay_unit(controls.animation_speed());
    const std::u16string key = controls.text(Field::key);
    const std::u16string cryptogram = controls.text(Field::cryptogram);
    const int n = grille_size_for_key(key.size());
    const int side = 2 * n;

    controls.set_table_width(n);
    reset_table_block(controls, side);
    controls.set_text(Field::source, {});
    Board& board = controls.table_block();

    // The grille drawn from the key; a position past the key's end is covered.
    std::size_t k = 0;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c, ++k) {
            const bool hole = k < key.size() && key[k] == u'1';
            board.set_cell(c, r, hole ? std::u16string_view{} : mask_mark);
            if (!show_step(controls, single_cell(c, r), delay)) return false;
        }
    }

    // Four passes; each hole takes the cryptogram's character at its cell index.
    // A hole past the cryptogram's end takes nothing.
    for (int pass = 1; pass <= 4; ++pass) {
        clear_letters(controls);
        if (pass > 1) rotate_board(controls);
        k = 0;
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c, ++k) {
                if (!board.cell(c, r).empty()) continue;
                const std::u16string_view letter =
                    k < cryptogram.size() ? std::u16string_view(cryptogram).substr(k, 1)
                                          : std::u16string_view{};
                board.set_cell(c, r, letter);
                controls.append_text(Field::source, letter);
                if (!show_step(controls, single_cell(c, r), delay)) return false;
            }
        }
    }
    return true;
}

}  // namespace velmar
