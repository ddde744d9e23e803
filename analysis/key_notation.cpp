#include "analysis/key_notation.h"

#include <algorithm>
#include <array>

namespace velmar::analysis {

namespace {

bool is_decimal_digit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

bool is_cell_count(std::size_t length) {
    return side_of_cell_count(length).has_value();
}

// The white space a key's groups or numbers may be parted by: a number separator other than
// the comma.
bool is_key_space(char16_t ch) {
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r';
}

// Bits or digits written in groups, as books print long keys ("0010 0100 ..."): white space
// and no comma between the groups, and no numbers key: a group begins with 0, which no number
// does, or is a number beyond the cells of the board that as many numbers would give.
// Recognised so, all the characters together are the notation's and a board's length; guessed
// at, the key may be a character short or long and a quarter of its characters foreign.
enum class Length { board, any };
std::optional<Notation> grouped_notation(std::u16string_view key, Length length) {
    if (!std::any_of(key.begin(), key.end(), is_key_space) ||
        key.find(u',') != std::u16string_view::npos)
        return std::nullopt;
    const std::u16string joined = cells_of(key);
    if (joined.empty() || (length == Length::board && !is_cell_count(joined.size())))
        return std::nullopt;
    std::size_t groups = 0;
    bool leading_zero = false;
    std::size_t largest = 0;
    for (std::size_t k = 0; k < key.size();) {
        if (is_key_space(key[k])) {
            ++k;
            continue;
        }
        ++groups;
        leading_zero = leading_zero || key[k] == u'0';
        std::size_t value = 0;
        for (; k < key.size() && !is_key_space(key[k]); ++k)
            if (is_decimal_digit(key[k]))
                value = std::min<std::size_t>(value * 10 + static_cast<std::size_t>(key[k] - u'0'),
                                              1'000'000);
        largest = std::max(largest, value);
    }
    const bool beyond_numbers = largest > 4 * groups + 1;
    const auto share = [&](auto fits) {
        return static_cast<std::size_t>(std::count_if(joined.begin(), joined.end(), fits));
    };
    const std::size_t bits = share([](char16_t ch) { return ch == u'0' || ch == u'1'; });
    const std::size_t digits = share([](char16_t ch) { return ch >= u'1' && ch <= u'4'; });
    if (length == Length::board) {
        if (bits == joined.size() && (leading_zero || beyond_numbers)) return Notation::bits;
        if (digits == joined.size() && beyond_numbers &&
            recognised_notation(joined) == Notation::digits)
            return Notation::digits;
        return std::nullopt;
    }
    if (leading_zero && 4 * bits >= 3 * joined.size()) return Notation::bits;
    if (beyond_numbers && 4 * digits >= 3 * joined.size() && digits > bits) return Notation::digits;
    return std::nullopt;
}

// Every cell a digit 1-4, each digit on as many cells as there are groups, and the centre of
// an odd board 0, 1 or 4.
bool is_digits_key(std::u16string_view key) {
    const auto side = side_of_cell_count(key.size());
    if (!side) return false;
    const int middle = centre_index(*side);
    std::array<std::size_t, 4> counts{};
    for (std::size_t index = 0; index < key.size(); ++index) {
        const char16_t ch = key[index];
        if (static_cast<int>(index) == middle) {
            if (ch != u'0' && ch != u'1' && ch != u'4') return false;
            continue;
        }
        if (ch < u'1' || ch > u'4') return false;
        ++counts[static_cast<std::size_t>(ch - u'1')];
    }
    const auto groups = static_cast<std::size_t>(group_count_of_side(*side));
    return std::all_of(counts.begin(), counts.end(),
                       [&](std::size_t count) { return count == groups; });
}

}  // namespace

std::optional<int> side_of_cell_count(std::size_t length) {
    for (int side = Grille::smallest_side; side <= Grille::largest_side; ++side)
        if (length == static_cast<std::size_t>(side * side)) return side;
    return std::nullopt;
}

std::optional<int> side_of_hole_count(std::size_t holes, bool* centre_cut) {
    for (int side = Grille::smallest_side; side <= Grille::largest_side; ++side) {
        const auto groups = static_cast<std::size_t>(group_count_of_side(side));
        const bool with_centre = side % 2 == 1 && holes == groups + 1;
        if (holes == groups || with_centre) {
            if (centre_cut != nullptr) *centre_cut = with_centre;
            return side;
        }
    }
    return std::nullopt;
}

bool is_number_separator(char16_t ch) {
    return ch == u',' || is_key_space(ch);
}

std::u16string cells_of(std::u16string_view key) {
    std::u16string cells;
    for (const char16_t ch : key)
        if (!is_key_space(ch)) cells += ch;
    return cells;
}

std::string_view notation_name(Notation notation) {
    switch (notation) {
        case Notation::bits:
            return "bits";
        case Notation::numbers:
            return "numbers";
        case Notation::digits:
            return "digits";
    }
    return "bits";
}

std::optional<Notation> notation_from_name(std::string_view name) {
    for (const Notation notation : {Notation::bits, Notation::numbers, Notation::digits})
        if (notation_name(notation) == name) return notation;
    return std::nullopt;
}

std::optional<Notation> recognised_notation(std::u16string_view key) {
    if (key.empty()) return std::nullopt;
    if (std::all_of(key.begin(), key.end(), [](char16_t ch) { return ch == u'0' || ch == u'1'; }))
        return Notation::bits;
    if (is_digits_key(key)) return Notation::digits;
    if (auto grouped = grouped_notation(key, Length::board)) return grouped;
    // Groups that cannot be numbers are bits or digits with a fault, not a numbers key.
    if (grouped_notation(key, Length::any)) return std::nullopt;
    const bool numbers_only = std::all_of(key.begin(), key.end(), [](char16_t ch) {
        return is_decimal_digit(ch) || is_number_separator(ch);
    });
    if (numbers_only && std::any_of(key.begin(), key.end(), is_number_separator) &&
        std::any_of(key.begin(), key.end(), is_decimal_digit))
        return Notation::numbers;
    // A lone number of up to three digits is the one hole of a grille of size 1,
    // or a numbers key cut short; a longer run of digits is a bits or digits key.
    if (key.size() <= 3 && std::all_of(key.begin(), key.end(), is_decimal_digit))
        return Notation::numbers;
    return std::nullopt;
}

Notation likely_notation(std::u16string_view key) {
    if (auto recognised = recognised_notation(key)) return *recognised;
    if (auto grouped = grouped_notation(key, Length::any)) return *grouped;
    if (std::any_of(key.begin(), key.end(), is_number_separator)) return Notation::numbers;
    const auto outside = [&](auto fits) {
        return std::count_if(key.begin(), key.end(), [&](char16_t ch) { return !fits(ch); });
    };
    const auto not_bits = outside([](char16_t ch) { return ch == u'0' || ch == u'1'; });
    const auto not_digits = outside([](char16_t ch) { return ch >= u'1' && ch <= u'4'; });
    if (not_digits < not_bits) return Notation::digits;
    return Notation::bits;
}

std::optional<std::u16string> write_key(const Grille& grille, Notation notation, Turn turn,
                                        Centre centre) {
    const int cells = grille.cell_count();
    switch (notation) {
        case Notation::bits: {
            std::u16string key;
            for (int index = 0; index < cells; ++index)
                key += grille.is_hole(index) ? u'1' : u'0';
            return key;
        }
        case Notation::numbers: {
            // The count of the numbers is what tells their board's side.
            if (side_of_hole_count(static_cast<std::size_t>(grille.hole_count())) != grille.side())
                return std::nullopt;
            std::u16string key;
            for (const int hole : grille.hole_indices()) {
                if (!key.empty()) key += u',';
                for (const char ch : std::to_string(hole + 1))
                    key += static_cast<char16_t>(ch);
            }
            return key;
        }
        case Notation::digits: {
            if (!grille.is_valid()) return std::nullopt;
            std::u16string key(static_cast<std::size_t>(cells), u'0');
            Grille position = grille;
            for (char16_t digit = u'1'; digit <= u'4'; ++digit) {
                for (const int hole : position.hole_indices())
                    key[static_cast<std::size_t>(hole)] = digit;
                position = position.turned(1, turn);
            }
            if (grille.has_centre())
                key[static_cast<std::size_t>(centre_index(grille.side()))] =
                    !grille.centre_cut()      ? u'0'
                    : centre == Centre::first ? u'1'
                                              : u'4';
            return key;
        }
    }
    return std::nullopt;
}

}  // namespace velmar::analysis
