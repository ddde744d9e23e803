#include "analysis/permutation.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace velmar::analysis {

namespace {

// Where t quarter turns carry each cell, for every side, direction and t: the
// table a search that rebuilds its reading order often would otherwise recompute.
struct TurnTables {
    // [side][direction][t][cell]
    std::array<std::array<std::array<std::vector<std::uint16_t>, 4>, 2>, Grille::largest_side + 1>
        carried;
    TurnTables() {
        for (int side = Grille::smallest_side; side <= Grille::largest_side; ++side)
            for (const Turn turn : {Turn::clockwise, Turn::counterclockwise})
                for (int t = 0; t < 4; ++t) {
                    auto& table =
                        carried[static_cast<std::size_t>(side)][static_cast<std::size_t>(turn)]
                               [static_cast<std::size_t>(t)];
                    for (int index = 0; index < side * side; ++index) {
                        int cell = index;
                        for (int k = 0; k < t; ++k)
                            cell = turned_index(cell, side, turn);
                        table.push_back(static_cast<std::uint16_t>(cell));
                    }
                }
    }
};

const TurnTables& turn_tables() {
    static const TurnTables tables;
    return tables;
}

}  // namespace

void fill_reading_order(const Grille& grille, Turn turn, int start, ReadingOrder& order,
                        Centre centre) {
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    const auto& carried =
        turn_tables()
            .carried[static_cast<std::size_t>(grille.side())][static_cast<std::size_t>(turn)];
    std::array<std::uint8_t, Grille::largest_side * Grille::largest_side> open{};
    const int first = ((start % 4) + 4) % 4;
    const int middle = centre_index(grille.side());
    order.clear();
    for (int position = 0; position < 4; ++position) {
        const auto& table = carried[static_cast<std::size_t>((first + position) % 4)];
        std::fill_n(open.begin(), cells, std::uint8_t{0});
        for (std::size_t index = 0; index < cells; ++index)
            if (grille.is_hole(static_cast<int>(index))) open[table[index]] = 1;
        if (middle >= 0)
            open[static_cast<std::size_t>(middle)] =
                grille.centre_cut() && position == centre_position(centre) ? 1 : 0;
        for (std::size_t index = 0; index < cells; ++index)
            if (open[index] != 0) order.push_back(static_cast<std::uint16_t>(index));
    }
}

ReadingOrder reading_order(const Grille& grille, Turn turn, int start, Centre centre) {
    ReadingOrder order;
    order.reserve(static_cast<std::size_t>(grille.cell_count()));
    fill_reading_order(grille, turn, start, order, centre);
    return order;
}

ReadingOrder reading_order(const Grille& grille, const Convention& convention) {
    return reading_order(grille, convention.turn, convention.start, convention.centre);
}

std::u16string decrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view cryptogram) {
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    assert(cryptogram.size() % cells == 0);
    const ReadingOrder order = reading_order(grille, convention);
    const std::size_t blocks = cryptogram.size() / cells;
    std::u16string text(blocks * order.size(), u'\0');
    for (std::size_t b = 0; b < blocks; ++b)
        read_block<char16_t>(order, cryptogram.data() + b * cells, text.data() + b * order.size());
    if (convention.reverse) std::reverse(text.begin(), text.end());
    return text;
}

std::u16string encrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view prepared, std::u16string_view unread) {
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    const ReadingOrder order = reading_order(grille, convention);
    const std::size_t per_block = order.size();
    assert(grille.is_valid() && per_block > 0 && prepared.size() % per_block == 0);
    std::u16string text(prepared);
    if (convention.reverse) std::reverse(text.begin(), text.end());
    const std::size_t blocks = text.size() / per_block;
    std::vector<bool> read(cells, false);
    for (const std::uint16_t cell : order)
        read[cell] = true;
    std::u16string cryptogram(blocks * cells, u'\0');
    std::size_t next_unread = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
        for (std::size_t i = 0; i < per_block; ++i)
            cryptogram[b * cells + order[i]] = text[b * per_block + i];
        for (std::size_t cell = 0; cell < cells; ++cell)
            if (!read[cell])
                cryptogram[b * cells + cell] =
                    next_unread < unread.size() ? unread[next_unread++] : u'X';
    }
    return cryptogram;
}

std::u16string padded_text(std::u16string_view source, const Grille& grille, RandomSource& random,
                           std::u16string_view filler) {
    const auto cells = static_cast<std::size_t>(grille.text_cell_count());
    const std::size_t blocks = std::max<std::size_t>(1, (source.size() + cells - 1) / cells);
    return padded_to_length(source, blocks * cells, random, filler);
}

std::u16string unread_cells_fill(const Grille& grille, std::size_t blocks, RandomSource& random,
                                 std::u16string_view filler) {
    const std::size_t per_block = grille.has_centre() && !grille.centre_cut() ? 1 : 0;
    if (per_block * blocks == 0) return {};
    return padded_to_length({}, per_block * blocks, random, filler);
}

}  // namespace velmar::analysis
