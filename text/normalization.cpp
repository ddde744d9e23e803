#include "text/normalization.h"

#include <algorithm>
#include <iterator>

#include "text/utf16.h"

namespace velmar::text {

namespace {

struct Decomposition {
    char32_t character;
    char32_t first;
    char32_t second;  // 0 for a singleton
};

struct CombiningRange {
    char32_t first;
    char32_t last;
    int combining_class;
};

struct Composition {
    char32_t first;
    char32_t second;
    char32_t composite;
};

#include "text/normalization_table.inc"

// The Hangul syllables are composed of their jamo by arithmetic: a leading consonant (L), a
// vowel (V) and, for LVT syllables, a trailing consonant (T).
constexpr char32_t hangul_first = 0xAC00;
constexpr char32_t leading_first = 0x1100;
constexpr char32_t vowel_first = 0x1161;
constexpr char32_t trailing_base = 0x11A7;  // one below the first trailing consonant
constexpr char32_t leading_count = 19;
constexpr char32_t vowel_count = 21;
constexpr char32_t trailing_count = 28;
constexpr char32_t syllables_per_leading = vowel_count * trailing_count;
constexpr char32_t hangul_count = leading_count * syllables_per_leading;

bool is_hangul(char32_t c) {
    return c >= hangul_first && c < hangul_first + hangul_count;
}

// Below U+0300 no character decomposes into marks that could compose otherwise, nor takes
// part in a composition after another character: a text of such characters is its own NFC.
constexpr char32_t first_combining = 0x300;

void append_decomposed(std::u32string& out, char32_t c) {
    if (is_hangul(c)) {
        const char32_t index = c - hangul_first;
        out.push_back(leading_first + index / syllables_per_leading);
        out.push_back(vowel_first + (index % syllables_per_leading) / trailing_count);
        if (index % trailing_count != 0) out.push_back(trailing_base + index % trailing_count);
        return;
    }
    const auto* found = std::lower_bound(
        std::begin(decompositions), std::end(decompositions), c,
        [](const Decomposition& d, char32_t character) { return d.character < character; });
    if (found == std::end(decompositions) || found->character != c) {
        out.push_back(c);
        return;
    }
    append_decomposed(out, found->first);
    if (found->second != 0) append_decomposed(out, found->second);
}

// Puts each run of marks in order of their combining classes, keeping the order of marks of
// one class (a stable insertion sort: the runs are short).
void order_marks(std::u32string& text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t c = text[i];
        const int ccc = combining_class(c);
        if (ccc == 0) continue;
        std::size_t j = i;
        while (j > 0 && combining_class(text[j - 1]) > ccc) {
            text[j] = text[j - 1];
            --j;
        }
        text[j] = c;
    }
}

// The primary composite of a starter and the character after it, or 0.
char32_t composite(char32_t first, char32_t second) {
    if (first >= leading_first && first < leading_first + leading_count && second >= vowel_first &&
        second < vowel_first + vowel_count)
        return hangul_first +
               ((first - leading_first) * vowel_count + (second - vowel_first)) * trailing_count;
    if (is_hangul(first) && (first - hangul_first) % trailing_count == 0 &&
        second > trailing_base && second < trailing_base + trailing_count)
        return first + (second - trailing_base);
    const auto* found = std::lower_bound(
        std::begin(compositions), std::end(compositions), std::pair{first, second},
        [](const Composition& c, std::pair<char32_t, char32_t> pair) {
            return c.first < pair.first || (c.first == pair.first && c.second < pair.second);
        });
    return found != std::end(compositions) && found->first == first && found->second == second
               ? found->composite
               : 0;
}

// Composes a text in NFD: each character after the last starter joins it when no character
// between them is a starter or of the same or a higher combining class (which would block
// it), and a composite exists.
std::u32string composed(const std::u32string& decomposed) {
    std::u32string out;
    out.reserve(decomposed.size());
    std::size_t starter = 0;
    bool has_starter = false;
    for (const char32_t c : decomposed) {
        const int ccc = combining_class(c);
        if (has_starter) {
            const bool adjacent = out.size() == starter + 1;
            const int last = combining_class(out.back());
            const bool blocked = !adjacent && (last == 0 || last >= ccc);
            if (!blocked) {
                if (const char32_t joined = composite(out[starter], c); joined != 0) {
                    out[starter] = joined;
                    continue;
                }
            }
        }
        if (ccc == 0) {
            starter = out.size();
            has_starter = true;
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::string_view normalization_unicode_version() {
    return unicode_version;
}

int combining_class(char32_t c) {
    if (c < first_combining) return 0;
    const auto* after = std::upper_bound(
        std::begin(combining_classes), std::end(combining_classes), c,
        [](char32_t character, const CombiningRange& range) { return character < range.first; });
    if (after == std::begin(combining_classes)) return 0;
    const CombiningRange& range = *std::prev(after);
    return c <= range.last ? range.combining_class : 0;
}

std::u32string nfd(std::u32string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        append_decomposed(out, c);
    order_marks(out);
    return out;
}

std::u32string nfc(std::u32string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char32_t c) { return c < first_combining; }))
        return std::u32string(text);
    return composed(nfd(text));
}

std::u16string nfc(std::u16string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < first_combining; }))
        return std::u16string(text);
    return utf16_of(nfc(code_points(text)));
}

}  // namespace velmar::text
