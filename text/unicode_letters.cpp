/*
 * Answers questions about letters by binary search in the included tables, which therefore must
 * stay sorted by code point. Single letters that a table lacks come back unchanged, or as empty
 * text for capitals.
 */
#include "text/unicode_letters.h"

#include <algorithm>
#include <iterator>

namespace velmar::text {

namespace {

// Both ends belong to the range.
struct LetterRange {
    char32_t first;
    char32_t last;
};

struct LetterFold {
    char32_t letter;
    char32_t fold;
};

struct ClassicalCapitals {
    char32_t letter;
    const char* capitals;
};

#include "text/unicode_letters_table.inc"

// lower_bound gives the first entry not below c, which may be a later letter, so equality is
// tested before its fold is used.
char32_t look_up(const LetterFold* begin, const LetterFold* end, char32_t c) {
    const auto* found = std::lower_bound(
        begin, end, c, [](const LetterFold& f, char32_t letter) { return f.letter < letter; });
    return found != end && found->letter == c ? found->fold : c;
}

}  // namespace

std::string_view letters_unicode_version() {
    return unicode_version;
}

bool is_letter(char32_t c) {
    // Finds the first range that starts after c; only the one before it can hold c, and there is
    // none when c lies below the first range.
    const auto* after = std::upper_bound(
        std::begin(letter_ranges), std::end(letter_ranges), c,
        [](char32_t letter, const LetterRange& range) { return letter < range.first; });
    return after != std::begin(letter_ranges) && c <= std::prev(after)->last;
}

char32_t small_letter(char32_t c) {
    return look_up(std::begin(small_letters), std::end(small_letters), c);
}

char32_t folded_letter(char32_t c) {
    // The table folds capitals too, so that one look-up does.
    return look_up(std::begin(letter_folds), std::end(letter_folds), c);
}

std::string_view classical_capitals(char32_t c) {
    const auto* found = std::lower_bound(
        std::begin(classical_capitals_table), std::end(classical_capitals_table), c,
        [](const ClassicalCapitals& f, char32_t letter) { return f.letter < letter; });
    return found != std::end(classical_capitals_table) && found->letter == c ? found->capitals : "";
}

}  // namespace velmar::text
