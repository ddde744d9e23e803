/*
 * Builds a random turning grille on the visible board and reads it back as a string of ones and
 * zeros. Quadrant 1 is numbered and copied by quarter turns, so the four cells that a rotation
 * carries onto each other share one number. Drawing each number once, together with a quadrant,
 * picks one cell of every such group, which lets the four positions of the grille reach each board
 * cell exactly once. The board carries the state from stage to stage, so their order is fixed. A
 * step that returns false ends the build and leaves the board as it stands.
 */
#include "engine/grille.h"

#include <algorithm>
#include <vector>

#include "engine/steps.h"
#include "text/decimal.h"
#include "text/number_text.h"

namespace velmar {

namespace {

// The number written into a cell by the numbering; 0 for any other text.
int number_in(std::u16string_view cell) {
    // Zero can stand for "no number" because the numbering starts at 1.
    return text::whole_number(cell).value_or(0);
}

// Fills one of quadrants 2 to 4 from quadrant 1, which must be numbered already. With n = 2, the
// number 1 at column 0, row 0 goes to board column 3, row 0 for quadrant 2, to column 3, row 3 for
// quadrant 3 and to column 0, row 3 for quadrant 4.
bool copy_quadrant_rotated(Controls& controls, int quadrant) {
    const int n = controls.table_width();
    const int delay = 5 * delay_unit(controls.animation_speed());
    const CellRect target = quadrant_rect(quadrant, n);
    Board& board = controls.table_block();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // The quadrant-1 cell that one, two or three quarter turns carry here.
            int source_column = r;
            int source_row = n - 1 - c;
            if (quadrant == 3) {
                source_column = n - 1 - c;
                source_row = n - 1 - r;
            } else if (quadrant == 4) {
                source_column = n - 1 - r;
                source_row = c;
            }
            const int number = number_in(board.cell(source_column, source_row));
            const int column = target.left + c;
            const int row = target.top + r;
            board.set_cell(column, row, text::decimal(number));
            if (!show_step(controls, single_cell(column, row), delay)) return false;
        }
    }
    return true;
}

bool highlight_quadrant(Controls& controls, int quadrant) {
    const int n = controls.table_width();
    const int delay = 15 * delay_unit(controls.animation_speed());
    return show_step(controls, quadrant_rect(quadrant, n), delay);
}

// Needed before each build: the entries of an earlier one of the same size already hold every
// number, so the draw loop would never find a free one.
void clear_chosen_numbers(ChosenNumbers& chosen) {
    chosen.fill(ChosenNumber{});
}

// Entries not drawn yet hold 0, which no draw can equal, so the scan may cover all N² of them.
bool number_already_chosen(const Controls& controls, const ChosenNumbers& chosen, int number) {
    const int n = controls.table_width();
    for (int j = 0; j < n * n; ++j)
        if (chosen[static_cast<std::size_t>(j)].number == number) return true;
    return false;
}

bool mark_chosen_cells(Controls& controls, const ChosenNumbers& chosen) {
    const int n = controls.table_width();
    const int delay = 5 * delay_unit(controls.animation_speed());
    Board& board = controls.table_block();

    // Where each number stands in each quadrant, in row order: one look at every
    // cell instead of a search of the quadrant for every entry.
    struct Place {
        int number;
        CellRect cell;
    };
    std::array<std::vector<Place>, 5> places;  // by quadrant 1..4
    for (int q = 1; q <= 4; ++q) {
        auto& quadrant_places = places[static_cast<std::size_t>(q)];
        quadrant_places.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
        const CellRect quadrant = quadrant_rect(q, n);
        for (int r = quadrant.top; r <= quadrant.bottom; ++r)
            for (int c = quadrant.left; c <= quadrant.right; ++c) {
                const auto& text = board.cell(c, r);
                const int number = number_in(text);
                // Accepts a cell only in the exact spelling the numbering writes, so "07" would
                // not count as 7.
                if (number > 0 && text == text::decimal(number))
                    quadrant_places.push_back({number, single_cell(c, r)});
            }
        std::stable_sort(quadrant_places.begin(), quadrant_places.end(),
                         [](const Place& a, const Place& b) { return a.number < b.number; });
    }

    // All positions were collected before the first mark, so marking cannot disturb the lookup. An
    // entry whose number is 0 marks nothing, since the places hold positive numbers alone.
    for (int j = 0; j < n * n; ++j) {
        const ChosenNumber& entry = chosen[static_cast<std::size_t>(j)];
        const int q = entry.quadrant >= 2 && entry.quadrant <= 4 ? entry.quadrant : 1;
        const auto& quadrant_places = places[static_cast<std::size_t>(q)];
        auto place = std::lower_bound(quadrant_places.begin(), quadrant_places.end(), entry.number,
                                      [](const Place& p, int number) { return p.number < number; });
        for (; place != quadrant_places.end() && place->number == entry.number; ++place) {
            board.set_cell(place->cell.left, place->cell.top, mask_mark);
            if (!show_step(controls, place->cell, delay)) return false;
        }
    }
    return true;
}

}  // namespace

CellRect quadrant_rect(int quadrant, int n) {
    int left = 0;
    int top = 0;
    switch (quadrant) {
        case 2:
            left = n;
            break;
        case 3:
            left = n;
            top = n;
            break;
        case 4:
            top = n;
            break;
        default:
            break;  // quadrant 1, and any other value
    }
    // Right and bottom are inclusive: quadrant 3 with n = 5 spans columns 5 to 9 and rows 5 to 9.
    return {left, top, left + n - 1, top + n - 1};
}

bool build_grille(Controls& controls, RandomSource& random, ChosenNumbers& chosen) {
    const int n = controls.table_width();
    const int side = 2 * n;
    Board& board = controls.table_block();
    board.set_column_count(side);
    board.set_row_count(side);
    // Emptied ahead of the first step that can stop, so a stopped build leaves no old key beside a
    // half-built board.
    controls.set_text(Field::cryptogram, {});
    controls.set_text(Field::key, {});
    const int unit = delay_unit(controls.animation_speed());
    for (int r = 0; r < side; ++r)
        board.empty_row(r);

    // Quadrant 1 numbered 1..N² row by row.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            board.set_cell(c, r, text::decimal(r * n + c + 1));
            if (!show_step(controls, single_cell(c, r), 5 * unit)) return false;
        }
    }
    for (int q = 2; q <= 4; ++q)
        if (!copy_quadrant_rotated(controls, q)) return false;
    for (int q = 1; q <= 4; ++q)
        if (!highlight_quadrant(controls, q)) return false;

    // Every number 1..N² once, in random order: f of them for quadrants 1 to 3,
    // the rest for quadrant 4. Each masks one of the four cells it labels.
    clear_chosen_numbers(chosen);
    const int count = n * n;
    // Rounded down, with the remainder going to quadrant 4: n = 5 gives 25 numbers, drawn as 6, 6,
    // 6 and 7.
    const int per_quadrant = count / 4;
    std::size_t j = 0;
    for (int q = 1; q <= 4; ++q) {
        const int draws = q < 4 ? per_quadrant : count - 3 * per_quadrant;
        for (int d = 0; d < draws; ++d) {
            // The draw starts at 0, hence the 1 added. Repeats are drawn again, which happens more
            // often as fewer numbers are left.
            int number = random.uniform(count) + 1;
            while (number_already_chosen(controls, chosen, number))
                number = random.uniform(count) + 1;
            chosen[j++] = {number, q};
        }
    }
    if (!mark_chosen_cells(controls, chosen)) return false;
    // Until the inversion below, the chosen cells are masked and the others still show numbers, so
    // a stop here leaves no usable grille.
    if (!controls.wait(20 * unit)) return false;

    // The marked cells become the holes, every other cell is covered.
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            board.set_cell(c, r, is_masked(board.cell(c, r)) ? std::u16string_view{} : mask_mark);
    return true;
}

// Read the key after the inversion and before the first turn, since a turned board gives another
// string. Decryption walks the cells in the same row order.
std::u16string read_key_from_board(const Board& board) {
    std::u16string key;
    const int rows = board.row_count();
    for (int r = 0; r < rows; ++r) {
        const int columns = board.column_count();
        for (int c = 0; c < columns; ++c)
            key += is_masked(board.cell(c, r)) ? u'0' : u'1';
    }
    return key;
}

}  // namespace velmar
