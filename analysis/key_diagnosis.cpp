/*
 * Turns a typed grille key into a KeyDiagnosis and then words what is wrong with it. diagnose_key
 * settles the notation, finds the board side from the key's length, opens the holes in a Grille
 * and records misfits by position, cell or group. The reading helpers share that one struct and
 * depend on order: notation and length are set before the side is looked up, and the side is known
 * before a grille is made. The later functions take the finished diagnosis and build clauses, a
 * refusal for a given board or a picture from it. centre_fault_of_text stands apart, needing just
 * a grille and a text length.
 */
#include "analysis/key_diagnosis.h"

#include <algorithm>
#include <map>

#include "analysis/candidate_boards.h"

namespace velmar::analysis {

namespace {

// The usual cap on the items a message spells out, so that a badly broken key still gives a
// readable clause. Lists of cells pass a smaller cap of their own, because their items are longer.
constexpr std::size_t listed_at_most = 10;

// Tells whether a single UTF-16 unit may stand in a key of this notation. '0' is refused for
// digits even though the centre of an odd board may hold it; read_cells makes that exception
// itself.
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

// The smallest and the largest length of a key for a board of `side`: S² characters, or
// one number a group and one more for a cut-out centre.
std::size_t shortest_key(int side, bool numbers) {
    // The centre of an odd board belongs to no group, so numbers do not count it here: side 7
    // gives 12 for numbers, but 49 for bits or digits.
    return static_cast<std::size_t>(numbers ? group_count_of_side(side) : side * side);
}
std::size_t longest_key(int side, bool numbers) {
    // Just numbers on an odd side have two possible lengths. For the rest this equals
    // shortest_key, which is how the messages decide whether to add an "or".
    return shortest_key(side, numbers) + (numbers && side % 2 == 1 ? 1 : 0);
}

// Keeps side and size in step. On an odd side size stays empty, since a size N stands for the even
// side 2N.
void set_side(KeyDiagnosis& d, int side) {
    d.side = side;
    if (side % 2 == 0) d.size = side / 2;
}

// The side whose key the length is, or the nearest sides on either side.
void find_side(KeyDiagnosis& d) {
    // Needs d.notation and d.length already set. For numbers the length is a count of numbers, so
    // it is matched against holes and not against cells.
    const bool numbers = d.notation == Notation::numbers;
    const auto side = numbers ? side_of_hole_count(d.length) : side_of_cell_count(d.length);
    if (side) {
        set_side(d, *side);
        return;
    }
    // Lengths grow with the side, so smaller_side is overwritten until the last side that is too
    // short, while larger_side keeps the first that is too long. A bits key of 20 characters gets
    // 4 (16 cells) and 5 (25 cells); 14 numbers get 7 (12 or 13) and 8 (16). Either one stays
    // empty when the length lies beyond that end of the range.
    for (int s = Grille::smallest_side; s <= Grille::largest_side; ++s) {
        if (longest_key(s, numbers) < d.length) d.smaller_side = s;
        if (shortest_key(s, numbers) > d.length && !d.larger_side) d.larger_side = s;
    }
}

bool is_decimal_digit(char16_t ch) {
    return ch >= u'0' && ch <= u'9';
}

// A character of no notation: neither a digit nor a separator.
bool is_strange(char16_t ch) {
    return !is_decimal_digit(ch) && !is_number_separator(ch);
}

// Appends one code point as one to four UTF-8 bytes: U+0416 gives 0xC0 | 0x10 = 0xD0, then 0x80 |
// 0x16 = 0x96. Surrogates have no valid UTF-8 form and are not caught here, so callers put U+FFFD
// in their place first.
void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The characters of no notation, each once, a surrogate pair as one; a lone surrogate is
// shown as U+FFFD.
std::vector<std::string> strange_characters(std::u16string_view key) {
    std::vector<std::string> found;
    for (std::size_t k = 0; k < key.size(); ++k) {
        const char16_t ch = key[k];
        if (!is_strange(ch)) continue;
        char32_t code = ch;
        // A pair needs a high half followed at once by a low half; the size test comes before
        // key[k + 1] is read, so a high half at the end of the key is handled as a lone one.
        if (ch >= 0xD800 && ch < 0xDC00 && k + 1 < key.size() && key[k + 1] >= 0xDC00 &&
            key[k + 1] < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step of k then passes over the low half, which would otherwise be
            // reported again as a lone surrogate.
            code = 0x10000 + ((static_cast<char32_t>(ch) - 0xD800) << 10) +
                   (static_cast<char32_t>(key[k + 1]) - 0xDC00);
            ++k;
        } else if (ch >= 0xD800 && ch < 0xE000) {
            code = 0xFFFD;
        }
        std::string text;
        append_utf8(text, code);
        // Compared as UTF-8 text, so different lone surrogates, which have all become U+FFFD,
        // count as one character. Appending at the end keeps the order of first appearance.
        if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
    }
    return found;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// "a, b, c and 2 more": at most `at_most` of the items, joined by `separator`.
std::string listed(const std::vector<std::string>& items, const char* separator = ", ",
                   std::size_t at_most = listed_at_most) {
    // With 12 items and a cap of 10, ten are joined and " and 2 more" follows. An empty list gives
    // an empty string.
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < at_most; ++i)
        text += (i == 0 ? "" : separator) + items[i];
    if (items.size() > at_most) text += " and " + std::to_string(items.size() - at_most) + " more";
    return text;
}

// A key that mixes bits and digits: a '0', which no digits key holds, and a digit 2 to 4,
// which no bits key holds, in a key that fits no notation.
std::optional<std::string> mixed_notations(std::u16string_view key) {
    // A '1' is no evidence either way, since both notations use it; the verdict needs a '0'
    // together with a digit from 2 to 4.
    if (key.find(u'0') == std::u16string_view::npos) return std::nullopt;
    std::vector<std::string> digits;
    // Looks for the digits in rising order rather than walking the key, so each is named once and
    // in a fixed order wherever it stands.
    for (char16_t digit = u'2'; digit <= u'4'; ++digit)
        if (key.find(digit) != std::u16string_view::npos)
            digits.push_back(quoted(std::string(1, static_cast<char>(digit))));
    if (digits.empty()) return std::nullopt;
    return "the key mixes notations: it holds '0', which digits never use, and " + listed(digits) +
           ", which bits never use; a key is written in one notation";
}

// The centre digit of a digits key on a board of odd side: 1 read first, 4 read last, 0 not
// cut out; 2 and 3 read it in no position a centre is read in.
void read_centre_digit(KeyDiagnosis& d, char16_t digit, int centre) {
    if (digit == u'1') d.centre = Centre::first;
    if (digit == u'4') d.centre = Centre::last;
    if (digit == u'1' || digit == u'4') d.grille->set_hole(centre);
    // Digits 0, 1 and 4 are finished here. So is a character that is no centre digit at all, which
    // read_cells has already recorded as foreign.
    if (digit != u'2' && digit != u'3') return;
    const int side = d.grille->side();
    d.centre_fault = "the centre (row " + std::to_string(side / 2 + 1) + ", column " +
                     std::to_string(side / 2 + 1) + ") has the digit " +
                     std::string(1, static_cast<char>(digit)) +
                     ", but a cut-out centre is read in the first position (1) or in the last "
                     "(4), and one not cut out has 0";
    // A 2 or 3 still means that the centre was meant to be cut out, so the hole is opened while
    // d.centre stays empty. With it covered, grille_faults could add a complaint about the hole
    // count to the same wrong digit.
    d.grille->set_hole(centre);
}

// Takes the key without white space and with d.length set, so that index k is also the cell index,
// row by row.
void read_cells(KeyDiagnosis& d, std::u16string_view key) {
    find_side(d);
    // The centre of an odd board in digits: its own digits (0 to 4) are read below.
    const int centre = d.side && d.notation == Notation::digits ? centre_index(*d.side) : -1;
    for (std::size_t k = 0; k < key.size(); ++k) {
        // When there is no separate centre digit, centre is -1 and no k matches it, so the
        // ordinary rule of the notation applies to the whole key.
        const bool at_centre = static_cast<int>(k) == centre;
        if (at_centre ? key[k] < u'0' || key[k] > u'4' : !fits(d.notation, key[k])) {
            // Position and character are appended together and stay parallel; the message builders
            // pair them by index. Positions count from 1, so place_of takes 1 off to get back to
            // the cell.
            d.foreign_positions.push_back(k + 1);
            d.foreign_characters += key[k];
        }
    }
    // Foreign characters are gathered before this exit, so a key of impossible length can still
    // have them named.
    if (!d.side) return;
    // Digits 2 to 4 open nothing in this grille. They merely claim in which later position a cell
    // is read, and check_digits tests that claim once the holes are in place.
    d.grille.emplace(Grille::of_side(*d.side));
    // A '1' is a hole in both: in digits it is the cell open in the first position.
    for (std::size_t k = 0; k < key.size(); ++k)
        if (key[k] == u'1' && static_cast<int>(k) != centre)
            d.grille->set_hole(static_cast<int>(k));
    if (centre >= 0) read_centre_digit(d, key[static_cast<std::size_t>(centre)], centre);
}

// One run of characters between separators. value is empty when the run holds anything but decimal
// digits, and digits keeps just the decimal ones.
struct Number {
    std::size_t position;  // of its first character, from 1
    std::optional<int> value;
    std::string digits;  // as written, for the messages
};

// `where` is "before" or "after": position 3 with "after" gives "no number stands after the comma
// at character 3".
std::string commas_text(const char* where, const std::vector<std::size_t>& positions) {
    std::vector<std::string> items;
    for (const std::size_t position : positions)
        items.push_back(std::to_string(position));
    return std::string("no number stands ") + where +
           (positions.size() == 1 ? " the comma at character " : " the commas at characters ") +
           listed(items);
}

// Works in two passes: the first splits the key into runs and settles d.length, the second opens
// the holes. They cannot be merged, because the board, and with it the highest number allowed,
// follows from how many numbers there are.
void read_numbers(KeyDiagnosis& d, std::u16string_view key) {
    std::vector<Number> numbers;
    std::vector<std::size_t> commas_without_number;
    std::size_t k = 0;
    std::size_t last_comma = 0;  // position from 1 of the comma since the last number
    while (k < key.size()) {
        if (is_number_separator(key[k])) {
            if (key[k] == u',') {
                // A comma is at fault when no number has come yet or when another comma came since
                // the last number. In "1,,2" the comma at 2 is accepted and the one at 3 reported.
                // White space alone also separates numbers, so it is skipped without a check.
                if (last_comma != 0 || numbers.empty()) commas_without_number.push_back(k + 1);
                last_comma = k + 1;
            }
            ++k;
            continue;
        }
        // The character at k is no separator here, so the inner loop consumes at least one and the
        // outer loop moves on without its own increment.
        Number number{k + 1, 0, {}};
        bool digits_only = true;
        long long value = 0;
        for (; k < key.size() && !is_number_separator(key[k]); ++k) {
            if (key[k] >= u'0' && key[k] <= u'9') {
                // Held below any board's cell count plus one, so that it cannot overflow.
                value = std::min<long long>(value * 10 + (key[k] - u'0'), 1'000'000);
                // Kept as typed, leading zeros and capped digits included, so a message shows what
                // the user wrote and not the limited value.
                number.digits += static_cast<char>(key[k]);
            } else {
                // One foreign character spoils the whole run: "12a" opens no hole, yet it still
                // counts towards the number of numbers and so towards the board's side.
                digits_only = false;
                d.foreign_positions.push_back(k + 1);
                d.foreign_characters += key[k];
            }
        }
        number.value = digits_only ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
        numbers.push_back(number);
        last_comma = 0;
    }
    if (!commas_without_number.empty())
        d.number_faults.push_back(commas_text("before", commas_without_number));
    // A comma still pending after the loop had no number behind it. Each number resets last_comma,
    // so "5,6" reports nothing and "5," reports the comma at 2.
    if (last_comma != 0) d.number_faults.push_back(commas_text("after", {last_comma}));
    d.length = numbers.size();
    // Words are no numbers: when not one number can be read, their count says nothing.
    const bool readable = std::any_of(numbers.begin(), numbers.end(), [](const Number& number) {
        return number.value.has_value();
    });
    // Relies on diagnose_key having filled strange_characters beforehand. Leaving here keeps the
    // side and its neighbours empty, so a sentence typed as a key is not measured against a board.
    if (!readable && !d.strange_characters.empty()) return;
    find_side(d);
    if (!d.side) return;
    d.grille.emplace(Grille::of_side(*d.side));
    const int cells = d.grille->cell_count();
    std::vector<std::string> outside;
    std::vector<int> repeated;
    std::map<int, int> times;
    for (const Number& number : numbers) {
        if (!number.value) continue;
        const int value = *number.value;
        // Numbers count cells from 1 and the grille from 0, so 1 to cells is the valid range and
        // value - 1 the index. A number outside it opens nothing.
        if (value < 1 || value > cells) {
            if (std::find(outside.begin(), outside.end(), number.digits) == outside.end())
                outside.push_back(number.digits);
            continue;
        }
        // Testing for exactly 2 lists a value once, at its second appearance, however often it
        // comes back. The map goes on counting for the message below.
        if (++times[value] == 2) repeated.push_back(value);
        d.grille->set_hole(value - 1);
    }
    if (!outside.empty()) {
        // A run of zeros alone, such as "0" or "00", suggests counting from 0, so the clause adds
        // that cells count from 1.
        const bool zero = std::any_of(outside.begin(), outside.end(), [](const std::string& s) {
            return s.find_first_not_of('0') == std::string::npos;
        });
        d.number_faults.push_back((outside.size() == 1
                                       ? "the number " + outside.front() + " is outside"
                                       : "the numbers " + listed(outside) + " are outside") +
                                  " the board's " + std::to_string(cells) + " cells" +
                                  (zero ? ", which count from 1" : ""));
    }
    // A single repeated number gets its count, "twice" or "3 times"; with several, just the
    // numbers are named to keep the clause short.
    if (repeated.size() == 1) {
        const int count = times[repeated.front()];
        d.number_faults.push_back(
            "the number " + std::to_string(repeated.front()) + " is given " +
            (count == 2 ? std::string("twice") : std::to_string(count) + " times"));
    } else if (!repeated.empty()) {
        std::vector<std::string> items;
        for (const int value : repeated)
            items.push_back(std::to_string(value));
        d.number_faults.push_back("the numbers " + listed(items) + " are given more than once");
    }
}

// Checks the digits of a group against its hole: open_position gives the position in which cell j
// is open, and the digit must name the same one. `key` must be the text without white space, since
// it is indexed by cell. An odd board's centre is in no group and so is not tested here.
void check_digits(KeyDiagnosis& d, std::u16string_view key, Turn turn) {
    if (!d.grille) return;
    for (const Group& group : board_groups_of_side(*d.side)) {
        int hole = -1;
        for (int i = 0; i < 4; ++i)
            if (d.grille->is_hole(group.cells[static_cast<std::size_t>(i)])) {
                if (hole >= 0) return;  // several holes: the group lists name it
                hole = i;
            }
        // Without a hole there is nothing to compare with; diagnose_key lists such a group
        // separately.
        if (hole < 0) continue;
        for (int j = 0; j < 4; ++j) {
            const int cell = group.cells[static_cast<std::size_t>(j)];
            const char16_t digit = key[static_cast<std::size_t>(cell)];
            // Characters outside 1 to 4 are already in foreign_positions, so they are passed over
            // rather than reported twice.
            if (!fits(Notation::digits, digit)) continue;
            const int position = open_position(j, hole, turn);
            // Digits count positions from 1 and open_position from 0: a '3' agrees with position
            // 2.
            if (digit - u'1' != position) d.disagreeing_cells.push_back(cell);
        }
    }
    // The cells of a group lie in different quarters of the board, so they are collected out of
    // reading order; sorting makes the message run row by row.
    std::sort(d.disagreeing_cells.begin(), d.disagreeing_cells.end());
}

// Turns a 0-based index into a row and column from 1: index 9 on side 4 is 9 / 4 + 1 = row 3 and 9
// % 4 + 1 = column 2.
std::string cell_text(int index, int side) {
    return "row " + std::to_string(index / side + 1) + ", column " +
           std::to_string(index % side + 1);
}

// Joins with "; " because a group's text is itself several pairs with commas in them. Twelve
// groups show ten and then "; and 2 more".
std::string list_of_groups(const std::vector<Group>& groups, int side) {
    std::string text;
    for (std::size_t i = 0; i < groups.size() && i < listed_at_most; ++i)
        text += (i == 0 ? "" : "; ") + group_text(groups[i], side);
    if (groups.size() > listed_at_most)
        text += "; and " + std::to_string(groups.size() - listed_at_most) + " more";
    return text;
}

// "16 for size 2", "49 for side 7", "12 or 13 for side 7": the length of a key for the board.
std::string measure_text(const KeyDiagnosis& d, int side) {
    const bool numbers = d.notation == Notation::numbers;
    const std::size_t shortest = shortest_key(side, numbers);
    const std::size_t longest = longest_key(side, numbers);
    return std::to_string(shortest) +
           (longest != shortest ? " or " + std::to_string(longest) : std::string()) + " for " +
           board_name(side);
}

}  // namespace

// On side 4, cell 3 becomes (1,4) and cell 12 becomes (4,1). The cells keep the order the group
// holds them in.
std::string group_text(const Group& group, int side) {
    std::string text;
    for (const int cell : group.cells)
        text += (text.empty() ? "(" : " (") + std::to_string(cell / side + 1) + "," +
                std::to_string(cell % side + 1) + ")";
    return text;
}

// Reads in stages: notation, characters, side and holes, then a count for each group, and last the
// check of digits, which needs the holes. Any stage may leave its fields empty, and without a
// grille the last two are skipped.
KeyDiagnosis diagnose_key(std::u16string_view key, std::optional<Notation> notation, Turn turn) {
    KeyDiagnosis d;
    const auto recognised = recognised_notation(key);
    d.notation = notation.value_or(recognised.value_or(likely_notation(key)));
    // Both flags stay false for a forced notation, even when the key would have been recognised.
    // The test for mixed notations below depends on guessed.
    d.recognised = !notation && recognised.has_value();
    d.guessed = !notation && !recognised.has_value();
    // Taken from the key as typed and before it is read, since read_numbers and the test for mixed
    // notations both look at the result.
    d.strange_characters = strange_characters(key);
    // Declared outside the branch because `key` is a view that is pointed at this string and still
    // read by check_digits at the end; in a narrower scope the view would outlive its characters.
    std::u16string cells;
    if (d.notation == Notation::numbers) {
        read_numbers(d, key);
    } else {
        // Bits and digits may be written in groups: a cell is a character other than white
        // space.
        cells = cells_of(key);
        // From here on length and positions count cells, not typed characters, so spaces between
        // rows do not shift them.
        key = cells;
        d.length = key.size();
        read_cells(d, key);
        // A key a quarter or more of whose characters the notation guessed leaves out mixes
        // two; a stray digit in a key of one notation is named where it stands instead.
        const std::size_t foreign = d.foreign_positions.size();
        // For a key of 16 cells, 4 foreign characters are enough (4 * 4 >= 16) and 3 are not. The
        // minimum of 2 keeps a single slip in a key of four cells from counting as a mixture.
        if (d.guessed && d.strange_characters.empty() && foreign >= 2 && 4 * foreign >= key.size())
            d.notations_mixed = mixed_notations(key);
    }
    if (!d.grille) return d;
    // A valid grille has exactly one hole in each group, so just the groups with none or with
    // several are kept.
    for (const Group& group : board_groups_of_side(*d.side)) {
        int holes = 0;
        for (const int cell : group.cells)
            holes += d.grille->is_hole(cell) ? 1 : 0;
        if (holes == 0) d.groups_without_hole.push_back(group);
        if (holes > 1) d.groups_with_several_holes.push_back(group);
    }
    if (d.notation == Notation::digits) check_digits(d, key, turn);
    return d;
}

namespace {

// Where a character of the key stands: its cell for bits and digits of a known size, else its
// place among the characters.
std::string place_of(const KeyDiagnosis& d, std::size_t position) {
    // For bits and digits position - 1 is the cell: position 10 on side 4 is row 3, column 2. In
    // numbers a position is a place in the typed text and says nothing about the board.
    if (d.side && d.notation != Notation::numbers)
        return "at " + cell_text(static_cast<int>(position - 1), *d.side);
    return "at character " + std::to_string(position);
}

std::string character_text(char16_t ch) {
    std::string text;
    append_utf8(text, ch >= 0xD800 && ch < 0xE000 ? char32_t{0xFFFD} : char32_t{ch});
    return quoted(text);
}

// strange_characters must not be empty, as its first entry is read; both callers test that
// beforehand.
std::string strange_text(const KeyDiagnosis& d) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < d.foreign_positions.size(); ++i)
        if (is_strange(d.foreign_characters[i])) at.push_back(d.foreign_positions[i]);
    // Counts places, not different characters. '#' typed twice goes to the general form below,
    // which names it without a place, and so does a surrogate pair, whose halves are recorded
    // separately.
    if (at.size() == 1)
        return "the key holds a character no notation uses: " +
               quoted(d.strange_characters.front()) + " " + place_of(d, at.front());
    return std::string(d.strange_characters.size() == 1 ? "the key holds a character"
                                                        : "the key holds characters") +
           " no notation uses: " + [&] {
               std::vector<std::string> items;
               for (const std::string& ch : d.strange_characters)
                   items.push_back(quoted(ch));
               return listed(items);
           }();
}

// The characters of another notation (digits or separators) in a bits or digits key.
std::string other_notation_text(const KeyDiagnosis& d) {
    std::vector<std::size_t> at;
    std::u16string characters;
    for (std::size_t i = 0; i < d.foreign_positions.size(); ++i)
        if (!is_strange(d.foreign_characters[i])) {
            at.push_back(d.foreign_positions[i]);
            characters += d.foreign_characters[i];
        }
    // Also the way out for numbers: what that notation records as foreign is neither digit nor
    // separator, hence strange, and strange_text names it.
    if (at.empty()) return {};
    const bool bits = d.notation == Notation::bits;
    if (at.size() == 1) {
        const char16_t ch = characters.front();
        if (is_decimal_digit(ch))
            return "the digit " + std::string(1, static_cast<char>(ch)) + " " +
                   place_of(d, at.front()) +
                   (bits ? " is not a bit, '0' or '1'" : " is outside 1 to 4");
        return "the character " + character_text(ch) + " " + place_of(d, at.front()) +
               (bits ? " is not '0' or '1'" : " is not a digit 1 to 4");
    }
    std::vector<std::string> items;
    for (std::size_t i = 0; i < at.size(); ++i)
        items.push_back(character_text(characters[i]) + " " + place_of(d, at[i]));
    return std::to_string(at.size()) +
           (bits ? " characters are not '0' or '1': " : " characters are not digits 1 to 4: ") +
           listed(items, "; ", 5);
}

}  // namespace

std::vector<std::string> writing_faults(const KeyDiagnosis& d) {
    std::vector<std::string> faults;
    const std::string name(notation_name(d.notation));
    // A text that is no key at all: how long it is says nothing.
    if (!d.strange_characters.empty()) {
        faults.push_back(strange_text(d));
        // With a grille the strange characters are one fault among others, and the checks below
        // still have something to say.
        if (!d.grille) return faults;
    }
    // A key made of commas alone also has length 0, but its number faults keep it from being
    // called empty.
    if (d.length == 0 && d.foreign_positions.empty() && d.number_faults.empty())
        return {"the key is empty"};
    if (!d.side) {
        const bool numbers = d.notation == Notation::numbers;
        std::string text = "the key has " + std::to_string(d.length) +
                           (numbers ? (d.length == 1 ? " number" : " numbers")
                                    : (d.length == 1 ? " character" : " characters")) +
                           "; a key in " + name +
                           (numbers ? " has a number for each group of four cells, and one more "
                                      "for a cut-out centre"
                                    : " has S\u00B2 characters");
        // Adds the nearest boards that exist: 20 characters give "16 for size 2, 25 for side 5". A
        // key shorter than the smallest board's names just the larger one.
        std::string sizes;
        if (d.smaller_side) sizes = measure_text(d, *d.smaller_side);
        if (d.larger_side) sizes += (sizes.empty() ? "" : ", ") + measure_text(d, *d.larger_side);
        if (!sizes.empty()) text += " (" + sizes + ")";
        faults.push_back(text);
    }
    // The mixture explains the foreign characters together, so it takes the place of their list.
    if (d.notations_mixed)
        faults.push_back(*d.notations_mixed);
    else if (std::string other = other_notation_text(d); !other.empty())
        faults.push_back(other);
    faults.insert(faults.end(), d.number_faults.begin(), d.number_faults.end());
    if (d.centre_fault) faults.push_back(*d.centre_fault);
    if (!d.grille || d.disagreeing_cells.empty()) return faults;
    const int side = d.grille->side();
    if (d.disagreeing_cells.size() == 1) {
        faults.push_back("the digit at " + cell_text(d.disagreeing_cells.front(), side) +
                         " does not follow the hole of its group");
        return faults;
    }
    std::vector<std::string> cells;
    for (const int cell : d.disagreeing_cells)
        cells.push_back(cell_text(cell, side));
    faults.push_back(std::to_string(d.disagreeing_cells.size()) +
                     " digits do not follow the hole of their group: " + listed(cells, "; ", 5));
    return faults;
}

// Judges the holes alone, so it has nothing to say until a grille exists, however badly the key is
// written.
std::vector<std::string> grille_faults(const KeyDiagnosis& d) {
    std::vector<std::string> faults;
    if (!d.grille) return faults;
    const Grille& grille = *d.grille;
    const int side = grille.side();
    const int groups = grille.group_count();
    const std::string holes =
        "the key has " + std::to_string(d.holes()) + (d.holes() == 1 ? " hole" : " holes");
    if (!grille.has_centre() && d.holes() != groups)
        faults.push_back(holes + "; a grille of size " + std::to_string(side / 2) + " has " +
                         std::to_string(groups));
    // On an odd board the centre's hole is its own: the others are one a group.
    if (grille.has_centre() && d.holes() - (grille.centre_cut() ? 1 : 0) != groups) {
        // A count that one board allows, with the centre on the wrong side of it.
        const std::string centre = "its centre (row " + std::to_string(side / 2 + 1) + ", column " +
                                   std::to_string(side / 2 + 1) + ")";
        // The note is for totals that look right. On side 7, with 12 groups, 13 holes are fine if
        // one is the centre, so a covered centre is pointed out; 12 holes are fine without the
        // centre, so a centre among them is.
        std::string note;
        if (!grille.centre_cut() && d.holes() == groups + 1)
            note = " but " + centre + " is covered";
        if (grille.centre_cut() && d.holes() == groups) note = ", " + centre + " among them";
        faults.push_back(holes + note + "; a grille of side " + std::to_string(side) + " has " +
                         std::to_string(groups) + " holes, or " + std::to_string(groups + 1) +
                         " with its centre cut out");
    }
    // Listed even when the total is right: one group without a hole and another with two cancel
    // out in the count above.
    if (!d.groups_without_hole.empty())
        faults.push_back(std::to_string(d.groups_without_hole.size()) +
                         (d.groups_without_hole.size() == 1
                              ? " group has no hole, so its cells are never read: "
                              : " groups have no hole, so their cells are never read: ") +
                         list_of_groups(d.groups_without_hole, side));
    if (!d.groups_with_several_holes.empty())
        faults.push_back(std::to_string(d.groups_with_several_holes.size()) +
                         (d.groups_with_several_holes.size() == 1
                              ? " group has two or more holes, so its cells are read more than "
                                "once: "
                              : " groups have two or more holes, so their cells are read more "
                                "than once: ") +
                         list_of_groups(d.groups_with_several_holes, side));
    // diagnose_key leaves this empty; it appears when a caller has stored a clause there, as
    // centre_fault_of_text gives.
    if (d.text_fault) faults.push_back(*d.text_fault);
    return faults;
}

// Writing faults come first, because a mistyped character is often what causes the grille faults
// after it.
std::vector<std::string> key_faults(const KeyDiagnosis& d) {
    std::vector<std::string> faults = writing_faults(d);
    const std::vector<std::string> of_grille = grille_faults(d);
    faults.insert(faults.end(), of_grille.begin(), of_grille.end());
    return faults;
}

std::optional<std::string> refusal_for_board(const KeyDiagnosis& d, int board_side) {
    // Needs a grille as well as the side. A faulty grille of the right side is accepted here, as
    // its faults are reported through key_faults.
    if (d.grille && d.side == board_side) return std::nullopt;
    // A key with characters of no notation is no key: that is said first, placed among the
    // characters, since the cells of another board are not this board's.
    if (!d.strange_characters.empty()) {
        // Works on a copy without a side, which makes place_of fall back to "at character n".
        KeyDiagnosis as_typed = d;
        as_typed.side.reset();
        as_typed.size.reset();
        return strange_text(as_typed);
    }
    const bool numbers = d.notation == Notation::numbers;
    const std::size_t shortest = shortest_key(board_side, numbers);
    const std::size_t longest = longest_key(board_side, numbers);
    const std::string needs =
        "a key in " + std::string(notation_name(d.notation)) + " for this board of " +
        board_name(board_side) + " has " + std::to_string(shortest) +
        (longest != shortest ? " or " + std::to_string(longest) : std::string()) +
        (numbers ? " numbers" : " characters");
    if (!d.grille) {
        const std::vector<std::string> faults = writing_faults(d);
        // An empty key, or commas with no number: what it holds says it all.
        if (d.length == 0 || faults.empty()) {
            if (faults.empty()) return "the key cannot be read as a grille";
            return faults.front();
        }
        // Comes before the length, since a key written in two notations is better explained by
        // that than by how long it is.
        if (d.notations_mixed) return *d.notations_mixed;
        return "the key has " + std::to_string(d.length) +
               (numbers ? (d.length == 1 ? " number" : " numbers")
                        : (d.length == 1 ? " character" : " characters")) +
               ", which no board takes; " + needs;
    }
    // A grille exists here but for another side: 16 bits on a board of side 10 are told that they
    // fit size 2 and that this board needs 100.
    if (d.notations_mixed) return *d.notations_mixed;
    return "the key is for a board of " + board_name(*d.side) + " (" + std::to_string(d.length) +
           (numbers ? " numbers" : " characters in " + std::string(notation_name(d.notation))) +
           "); " + needs;
}

std::optional<std::string> centre_fault_of_text(const Grille& grille, std::size_t length) {
    if (!grille.has_centre() || length == 0) return std::nullopt;
    const auto cells = static_cast<std::size_t>(grille.cell_count());
    const bool cut = grille.centre_cut();
    const std::size_t block = cut ? cells : cells - 1;  // the letters a block takes
    const std::size_t other = cut ? cells - 1 : cells;
    // A fault needs a length that misses the present block and fills the other. On side 5 with the
    // centre cut out, 48 letters do not divide by 25 but do by 24. A length of 600 fills both and
    // 30 fills neither, so both pass.
    if (length % block == 0 || length % other != 0) return std::nullopt;
    const int middle = grille.side() / 2 + 1;
    const std::string centre =
        "row " + std::to_string(middle) + ", column " + std::to_string(middle);
    // The advice keeps the number of blocks: 48 letters are 2 blocks of 24, so with the centre cut
    // out the text should have 2 * 25 = 50.
    const std::size_t blocks = length / other;
    return std::string(cut ? "the centre is cut out" : "the centre is covered") +
           ", so a block takes " + std::to_string(block) + " letters, and the text's " +
           std::to_string(length) + " fill blocks of " + std::to_string(other) + ": " +
           (cut ? "cover the centre (bit 0 at " : "cut the centre out (bit 1 at ") + centre +
           ") or write " + std::to_string(blocks * block) + " letters";
}

std::string board_picture(const KeyDiagnosis& d) {
    if (!d.grille) return {};
    const Grille& grille = *d.grille;
    const int side = grille.side();
    // One mark a cell, written in layers where a later layer replaces an earlier one: holes,
    // groups at fault, digits that disagree, then the centre. Changing the order changes which
    // fault shows in a cell that has several.
    std::vector<char> marks(static_cast<std::size_t>(grille.cell_count()), '.');
    for (int index = 0; index < grille.cell_count(); ++index)
        if (grille.is_hole(index)) marks[static_cast<std::size_t>(index)] = 'O';
    for (const Group& group : d.groups_without_hole)
        for (const int cell : group.cells)
            marks[static_cast<std::size_t>(cell)] = '-';
    // Capital and small letter keep holes and covered cells apart, so the surplus holes can still
    // be found inside the group.
    for (const Group& group : d.groups_with_several_holes)
        for (const int cell : group.cells)
            marks[static_cast<std::size_t>(cell)] = grille.is_hole(cell) ? 'X' : 'x';
    for (const int cell : d.disagreeing_cells)
        marks[static_cast<std::size_t>(cell)] = '?';
    // An odd board's centre, which belongs to no group: C cut out, c covered.
    const int centre = centre_index(side);
    // Even boards give a negative centre index and skip this.
    if (centre >= 0) marks[static_cast<std::size_t>(centre)] = grille.centre_cut() ? 'C' : 'c';

    // Four blanks match the row labels, which are padded to three characters and followed by a
    // space, so the column digits stand over their cells.
    std::string picture = "    ";
    for (int column = 1; column <= side; ++column)
        picture += static_cast<char>('0' + column % 10);
    picture += '\n';
    for (int row = 0; row < side; ++row) {
        const std::string label = std::to_string(row + 1);
        // Sides go up to 30, so a label has at most two digits and the subtraction from 3 cannot
        // wrap below zero.
        picture += std::string(3 - label.size(), ' ') + label + ' ';
        for (int column = 0; column < side; ++column)
            picture += marks[static_cast<std::size_t>(row * side + column)];
        picture += '\n';
    }
    // The legend explains a special mark just when it occurs in the picture; holes and covered
    // cells are explained regardless.
    const auto used = [&](char mark) {
        return std::find(marks.begin(), marks.end(), mark) != marks.end();
    };
    std::string legend = "O hole, . covered";
    if (used('-')) legend += ", - never read (a group without hole)";
    if (used('X') || used('x'))
        legend += ", X x hole and covered cell read more than once (a group with several holes)";
    if (used('?')) legend += ", ? a digit that does not follow its group's hole";
    if (used('C')) {
        legend += ", C the centre, cut out";
        // d.centre comes from a centre digit 1 or 4, so a centre cut out in another notation, or
        // by a 2 or 3, is shown without a reading position.
        if (d.centre)
            legend += std::string(" (read in the ") +
                      (*d.centre == Centre::first ? "first" : "last") + " position)";
    }
    if (used('c')) legend += ", c the centre, not cut out";
    return picture + legend + '\n';
}

}  // namespace velmar::analysis
