#include "engine/commands.h"

#include <algorithm>
#include <string>

#include "text/decimal.h"
#include "text/utf16.h"

namespace velmar {

namespace {

// The characters that a multi-line field takes for a line break of its own: line
// feed, carriage return, the Unicode line and paragraph separators, and the two
// marks with which a text document parts its frames. A cryptogram holding one
// could not be read back from its field unchanged.
bool is_line_break(char16_t ch) {
    return ch == u'\n' || ch == u'\r' || ch == u'\u2028' || ch == u'\u2029' || ch == u'\uFDD0' ||
           ch == u'\uFDD1';
}

bool is_key_length(std::size_t length) {
    for (std::size_t n = 1; n <= largest_key_size; ++n)
        if (length == 4 * n * n) return true;
    return false;
}

}  // namespace

std::optional<std::u16string> source_text_refusal(std::u16string_view source) {
    if (source.empty())
        return u"Error! \u00ABSource text\u00BB is empty.\rPlease enter the source text";
    // A character outside the Basic Multilingual Plane takes two 16-bit units; the
    // grille would part them over two cells and the cryptogram could not be copied
    // out whole. A lone half of such a pair is refused for the same reason.
    if (std::any_of(source.begin(), source.end(), text::is_surrogate))
        return u"Error! \u00ABSource text\u00BB contains emoji or other characters that need "
               u"two cells.\rPlease remove them";
    return std::nullopt;
}

std::optional<std::u16string> line_break_refusal(const Controls& controls) {
    const std::u16string source = controls.text(Field::source);
    if (std::any_of(source.begin(), source.end(), is_line_break))
        return u"Error! \u00ABSource text\u00BB contains a line break.\rThe source text is one "
               u"line: please remove it";
    return std::nullopt;
}

std::optional<std::u16string> empty_fields_refusal(std::u16string_view key,
                                                   std::u16string_view cryptogram) {
    if (key.empty())
        return u"Error! \u00ABKey for cryptogram\u00BB is empty.\rPlease enter the key for "
               u"cryptogram";
    if (cryptogram.empty())
        return u"Error! \u00ABCryptogram\u00BB is empty.\rPlease enter the cryptogram text";
    return std::nullopt;
}

std::u16string key_length_warning(std::size_t length) {
    return u"Error! \u00ABKey for cryptogram\u00BB has " +
           text::decimal(static_cast<std::int64_t>(length)) +
           u" characters.\rA key has 4\u00B7N\u00B2 characters: 4, 16, 36, ... or 900";
}

std::u16string short_cryptogram_warning(std::size_t length, std::size_t needed) {
    return u"Error! \u00ABCryptogram\u00BB has " +
           text::decimal(static_cast<std::int64_t>(length)) +
           u" characters.\rThe key needs a cryptogram of at least " +
           text::decimal(static_cast<std::int64_t>(needed)) + u" characters";
}

std::optional<std::u16string> encryption_refusal(const Controls& controls) {
    const std::u16string source = controls.text(Field::source);
    if (source.empty()) return source_text_refusal(source);
    const int n = controls.table_width();
    const std::size_t capacity = 4 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    if (source.size() > capacity)
        return u"Error! \u00ABSource text\u00BB has " + text::decimal(std::ssize(source)) +
               u" characters.\rA grille of size " + text::decimal(n) + u" holds at most " +
               text::decimal(static_cast<std::int64_t>(capacity)) + u" characters";
    return source_text_refusal(source);
}

std::optional<std::u16string> decryption_refusal(const Controls& controls) {
    const std::u16string key = controls.text(Field::key);
    const std::u16string cryptogram = controls.text(Field::cryptogram);
    if (auto warning = empty_fields_refusal(key, cryptogram)) return warning;
    if (!is_key_length(key.size())) return key_length_warning(key.size());
    if (cryptogram.size() < key.size())
        return short_cryptogram_warning(cryptogram.size(), key.size());
    return std::nullopt;
}

}  // namespace velmar
