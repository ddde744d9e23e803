#include "analysis/permutation.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace velmar::analysis {

namespace {

// Where t quarter turns carry each cell, for every size, direction and t: the
// table a search that rebuilds its reading order often would otherwise recompute.
struct TurnTables {
    // [n][direction][t][cell]
    std::array<std::array<std::array<std::vector<std::uint16_t>, 4>, 2>, Grille::largest_size + 1>
        carried;
    TurnTables() {
        for (int n = Grille::smallest_size; n <= Grille::largest_size; ++n)
            for (const Turn turn : {Turn::clockwise, Turn::counterclockwise})
                for (int t = 0; t < 4; ++t) {
                    auto& table =
                        carried[static_cast<std::size_t>(n)][static_cast<std::size_t>(turn)]
                               [static_cast<std::size_t>(t)];
                    for (int index = 0; index < 4 * n * n; ++index) {
                        int cell = index;
                        for (int k = 0; k < t; ++k)
                            cell = turned_index(cell, 2 * n, turn);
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

void fill_reading_order(const Grille& grille, Turn turn, int start, ReadingOrder& order) {
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    const auto& carried =
        turn_tables()
            .carried[static_cast<std::size_t>(grille.size())][static_cast<std::size_t>(turn)];
    std::array<std::uint8_t, 4 * Grille::largest_size * Grille::largest_size> open{};
    const int first = ((start % 4) + 4) % 4;
    order.clear();
    for (int position = 0; position < 4; ++position) {
        const auto& table = carried[static_cast<std::size_t>((first + position) % 4)];
        std::fill_n(open.begin(), cells, std::uint8_t{0});
        for (std::size_t index = 0; index < cells; ++index)
            if (grille.is_hole(static_cast<int>(index))) open[table[index]] = 1;
        for (std::size_t index = 0; index < cells; ++index)
            if (open[index] != 0) order.push_back(static_cast<std::uint16_t>(index));
    }
}

ReadingOrder reading_order(const Grille& grille, Turn turn, int start) {
    ReadingOrder order;
    order.reserve(static_cast<std::size_t>(grille.cell_count()));
    fill_reading_order(grille, turn, start, order);
    return order;
}

std::u16string decrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view cryptogram) {
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    assert(cryptogram.size() % cells == 0);
    const ReadingOrder order = reading_order(grille, convention.turn, convention.start);
    const std::size_t blocks = cryptogram.size() / cells;
    std::u16string text(blocks * order.size(), u'\0');
    for (std::size_t b = 0; b < blocks; ++b)
        read_block<char16_t>(order, cryptogram.data() + b * cells, text.data() + b * order.size());
    if (convention.reverse) std::reverse(text.begin(), text.end());
    return text;
}

std::u16string encrypt(const Grille& grille, const Convention& convention,
                       std::u16string_view prepared) {
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    assert(grille.is_valid() && prepared.size() % cells == 0);
    const ReadingOrder order = reading_order(grille, convention.turn, convention.start);
    std::u16string text(prepared);
    if (convention.reverse) std::reverse(text.begin(), text.end());
    std::u16string cryptogram(text.size(), u'\0');
    for (std::size_t b = 0; b < text.size() / cells; ++b)
        for (std::size_t i = 0; i < cells; ++i)
            cryptogram[b * cells + order[i]] = text[b * cells + i];
    return cryptogram;
}

std::u16string padded_text(std::u16string_view source, int n, RandomSource& random,
                           std::u16string_view filler) {
    const auto cells = static_cast<std::size_t>(4 * n * n);
    const std::size_t blocks = std::max<std::size_t>(1, (source.size() + cells - 1) / cells);
    return padded_to_length(source, blocks * cells, random, filler);
}

}  // namespace velmar::analysis
