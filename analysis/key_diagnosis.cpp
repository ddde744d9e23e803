#include "analysis/key_diagnosis.h"

#include <algorithm>
#include <map>

namespace velmar::analysis {

namespace {

constexpr std::size_t listed_at_most = 10;

bool fits(Notation notation, char16_t ch) {
    switch (notation) {
        case Notation::bits:
            return ch == u'0' || ch == u'1';
        case Notation::digits:
            return ch >= u'1' && ch <= u'4';
        case Notation::numbers:
            return (ch >= u'0' && ch <= u'9') || is_number_separator(ch);
    }
    return false;
}

// The size whose measure (4N² characters or N² numbers) the length is, or the
// nearest sizes on either side.
void find_size(KeyDiagnosis& d, std::size_t per_size_factor) {
    for (int n = Grille::smallest_size; n <= Grille::largest_size; ++n) {
        const auto measure = per_size_factor * static_cast<std::size_t>(n * n);
        if (measure == d.length) {
            d.size = n;
            return;
        }
        if (measure < d.length) d.smaller_size = n;
        if (measure > d.length && !d.larger_size) d.larger_size = n;
    }
}

void read_cells(KeyDiagnosis& d, std::u16string_view key) {
    find_size(d, 4);
    for (std::size_t k = 0; k < key.size(); ++k)
        if (!fits(d.notation, key[k])) d.foreign_positions.push_back(k + 1);
    if (!d.size) return;
    d.grille.emplace(*d.size);
    // A '1' is a hole in both: in digits it is the cell open in the first position.
    for (std::size_t k = 0; k < key.size(); ++k)
        if (key[k] == u'1') d.grille->set_hole(static_cast<int>(k));
}

struct Number {
    std::size_t position;  // of its first character, from 1
    std::optional<int> value;
    std::string digits;  // as written, for the messages
};

void read_numbers(KeyDiagnosis& d, std::u16string_view key) {
    std::vector<Number> numbers;
    std::size_t k = 0;
    std::size_t last_comma = 0;  // position from 1 of the comma since the last number
    while (k < key.size()) {
        if (is_number_separator(key[k])) {
            if (key[k] == u',') {
                if (last_comma != 0 || numbers.empty())
                    d.number_faults.push_back("no number before the comma at character " +
                                              std::to_string(k + 1));
                last_comma = k + 1;
            }
            ++k;
            continue;
        }
        Number number{k + 1, 0, {}};
        bool digits_only = true;
        long long value = 0;
        for (; k < key.size() && !is_number_separator(key[k]); ++k) {
            if (key[k] >= u'0' && key[k] <= u'9') {
                // Held below any board's cell count plus one, so that it cannot overflow.
                value = std::min<long long>(value * 10 + (key[k] - u'0'), 1'000'000);
                number.digits += static_cast<char>(key[k]);
            } else {
                digits_only = false;
                d.foreign_positions.push_back(k + 1);
            }
        }
        number.value = digits_only ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
        numbers.push_back(number);
        last_comma = 0;
    }
    if (last_comma != 0)
        d.number_faults.push_back("no number after the comma at character " +
                                  std::to_string(last_comma));
    d.length = numbers.size();
    find_size(d, 1);
    if (!d.size) return;
    d.grille.emplace(*d.size);
    const int cells = d.grille->cell_count();
    std::map<int, std::size_t> first_at;
    for (const Number& number : numbers) {
        if (!number.value) continue;
        const int value = *number.value;
        if (value < 1 || value > cells) {
            d.number_faults.push_back("number " + number.digits + " at character " +
                                      std::to_string(number.position) + " is not a cell 1.." +
                                      std::to_string(cells) + " of a board of size " +
                                      std::to_string(*d.size));
            continue;
        }
        if (const auto seen = first_at.find(value); seen != first_at.end()) {
            d.number_faults.push_back("number " + std::to_string(value) + " at character " +
                                      std::to_string(number.position) +
                                      " repeats the one at character " +
                                      std::to_string(seen->second));
            continue;
        }
        first_at[value] = number.position;
        d.grille->set_hole(value - 1);
    }
}

void check_digits(KeyDiagnosis& d, std::u16string_view key, Turn turn) {
    if (!d.grille) return;
    for (const Group& group : board_groups(*d.size)) {
        int hole = -1;
        for (int i = 0; i < 4; ++i)
            if (d.grille->is_hole(group.cells[static_cast<std::size_t>(i)])) {
                if (hole >= 0) return;  // several holes: the group lists name it
                hole = i;
            }
        if (hole < 0) continue;
        for (int j = 0; j < 4; ++j) {
            const int cell = group.cells[static_cast<std::size_t>(j)];
            const char16_t digit = key[static_cast<std::size_t>(cell)];
            if (!fits(Notation::digits, digit)) continue;
            const int position = open_position(j, hole, turn);
            if (digit - u'1' != position) d.disagreeing_cells.push_back(cell);
        }
    }
    std::sort(d.disagreeing_cells.begin(), d.disagreeing_cells.end());
}

std::string cell_text(int index, int side) {
    return "row " + std::to_string(index / side + 1) + ", column " +
           std::to_string(index % side + 1);
}

std::string list_of_groups(const std::vector<Group>& groups, int n) {
    std::string text;
    for (std::size_t i = 0; i < groups.size() && i < listed_at_most; ++i)
        text += (i == 0 ? "" : "; ") + group_text(groups[i], n);
    if (groups.size() > listed_at_most)
        text += "; and " + std::to_string(groups.size() - listed_at_most) + " more";
    return text;
}

std::string measure_text(const KeyDiagnosis& d, int n) {
    const int measure = d.notation == Notation::numbers ? n * n : 4 * n * n;
    return std::to_string(measure) + " for size " + std::to_string(n);
}

}  // namespace

std::string group_text(const Group& group, int n) {
    std::string text;
    for (const int cell : group.cells)
        text += (text.empty() ? "(" : " (") + std::to_string(cell / (2 * n) + 1) + "," +
                std::to_string(cell % (2 * n) + 1) + ")";
    return text;
}

KeyDiagnosis diagnose_key(std::u16string_view key, std::optional<Notation> notation, Turn turn) {
    KeyDiagnosis d;
    const auto recognised = recognised_notation(key);
    d.notation = notation.value_or(recognised.value_or(likely_notation(key)));
    d.recognised = !notation && recognised.has_value();
    if (d.notation == Notation::numbers) {
        read_numbers(d, key);
    } else {
        d.length = key.size();
        read_cells(d, key);
    }
    if (!d.grille) return d;
    for (const Group& group : board_groups(*d.size)) {
        int holes = 0;
        for (const int cell : group.cells)
            holes += d.grille->is_hole(cell) ? 1 : 0;
        if (holes == 0) d.groups_without_hole.push_back(group);
        if (holes > 1) d.groups_with_several_holes.push_back(group);
    }
    if (d.notation == Notation::digits) check_digits(d, key, turn);
    return d;
}

std::vector<std::string> writing_faults(const KeyDiagnosis& d) {
    std::vector<std::string> faults;
    const std::string name(notation_name(d.notation));
    if (!d.size) {
        const bool numbers = d.notation == Notation::numbers;
        std::string text = "the key has " + std::to_string(d.length) +
                           (numbers ? " numbers" : " characters") + "; a key in " + name +
                           (numbers ? " has N\u00B2 numbers" : " has 4N\u00B2 characters");
        std::string sizes;
        if (d.smaller_size) sizes = measure_text(d, *d.smaller_size);
        if (d.larger_size) sizes += (sizes.empty() ? "" : ", ") + measure_text(d, *d.larger_size);
        if (!sizes.empty()) text += " (" + sizes + ")";
        faults.push_back(text);
    }
    if (!d.foreign_positions.empty()) {
        std::string text = d.foreign_positions.size() == 1 ? "character " : "characters ";
        for (std::size_t i = 0; i < d.foreign_positions.size() && i < listed_at_most; ++i)
            text += (i == 0 ? "" : ", ") + std::to_string(d.foreign_positions[i]);
        if (d.foreign_positions.size() > listed_at_most)
            text += " and " + std::to_string(d.foreign_positions.size() - listed_at_most) + " more";
        const char* allowed = d.notation == Notation::bits     ? "'0' or '1'"
                              : d.notation == Notation::digits ? "a digit 1-4"
                                                               : "digits, commas or spaces";
        text += (d.foreign_positions.size() == 1 ? " is not " : " are not ") +
                std::string(allowed) + " (the key is read as " + name + ")";
        faults.push_back(text);
    }
    faults.insert(faults.end(), d.number_faults.begin(), d.number_faults.end());
    if (!d.grille) return faults;
    const int side = d.grille->side();
    for (std::size_t i = 0; i < d.disagreeing_cells.size() && i < listed_at_most; ++i)
        faults.push_back("the digit at " + cell_text(d.disagreeing_cells[i], side) +
                         " does not follow the hole of its group");
    if (d.disagreeing_cells.size() > listed_at_most)
        faults.push_back("and " + std::to_string(d.disagreeing_cells.size() - listed_at_most) +
                         " more digits that do not follow the hole of their group");
    return faults;
}

std::vector<std::string> grille_faults(const KeyDiagnosis& d) {
    std::vector<std::string> faults;
    if (!d.grille) return faults;
    const int n = *d.size;
    if (d.holes() != n * n)
        faults.push_back("the key has " + std::to_string(d.holes()) + " holes; a grille of size " +
                         std::to_string(n) + " has " + std::to_string(n * n));
    if (!d.groups_without_hole.empty())
        faults.push_back(std::to_string(d.groups_without_hole.size()) +
                         (d.groups_without_hole.size() == 1
                              ? " group has no hole, so its cells are never read: "
                              : " groups have no hole, so their cells are never read: ") +
                         list_of_groups(d.groups_without_hole, n));
    if (!d.groups_with_several_holes.empty())
        faults.push_back(std::to_string(d.groups_with_several_holes.size()) +
                         (d.groups_with_several_holes.size() == 1
                              ? " group has two or more holes, so its cells are read more than "
                                "once: "
                              : " groups have two or more holes, so their cells are read more "
                                "than once: ") +
                         list_of_groups(d.groups_with_several_holes, n));
    return faults;
}

std::vector<std::string> key_faults(const KeyDiagnosis& d) {
    std::vector<std::string> faults = writing_faults(d);
    const std::vector<std::string> of_grille = grille_faults(d);
    faults.insert(faults.end(), of_grille.begin(), of_grille.end());
    return faults;
}

std::string board_picture(const KeyDiagnosis& d) {
    if (!d.grille) return {};
    const Grille& grille = *d.grille;
    const int side = grille.side();
    std::vector<char> marks(static_cast<std::size_t>(grille.cell_count()), '.');
    for (int index = 0; index < grille.cell_count(); ++index)
        if (grille.is_hole(index)) marks[static_cast<std::size_t>(index)] = 'O';
    for (const Group& group : d.groups_without_hole)
        for (const int cell : group.cells)
            marks[static_cast<std::size_t>(cell)] = '-';
    for (const Group& group : d.groups_with_several_holes)
        for (const int cell : group.cells)
            marks[static_cast<std::size_t>(cell)] = grille.is_hole(cell) ? 'X' : 'x';
    for (const int cell : d.disagreeing_cells)
        marks[static_cast<std::size_t>(cell)] = '?';

    std::string picture = "    ";
    for (int column = 1; column <= side; ++column)
        picture += static_cast<char>('0' + column % 10);
    picture += '\n';
    for (int row = 0; row < side; ++row) {
        const std::string label = std::to_string(row + 1);
        picture += std::string(3 - label.size(), ' ') + label + ' ';
        for (int column = 0; column < side; ++column)
            picture += marks[static_cast<std::size_t>(row * side + column)];
        picture += '\n';
    }
    const auto used = [&](char mark) {
        return std::find(marks.begin(), marks.end(), mark) != marks.end();
    };
    std::string legend = "O hole, . covered";
    if (used('-')) legend += ", - never read (a group without hole)";
    if (used('X') || used('x'))
        legend += ", X x hole and covered cell read more than once (a group with several holes)";
    if (used('?')) legend += ", ? a digit that does not follow its group's hole";
    return picture + legend + '\n';
}

}  // namespace velmar::analysis
