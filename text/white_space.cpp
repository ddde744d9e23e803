/*
 * Decides one UTF-16 unit at a time what is white space, and copies a text without it, order kept.
 */
#include "text/white_space.h"

#include <algorithm>
#include <iterator>

namespace velmar::text {

bool is_white_space(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v' ||
           c == u'\u00a0' || c == u'\u2028' || c == u'\u2029';
}

std::u16string without_white_space(std::u16string_view text) {
    std::u16string kept;
    // The text's length bounds the result, so appending never reallocates.
    kept.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char16_t c) { return !is_white_space(c); });
    return kept;
}

}  // namespace velmar::text
