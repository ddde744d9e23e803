#pragma once

#include <string>
#include <string_view>

namespace velmar::text {

// The white space a cryptogram may be typed or printed with, in groups and lines: space,
// tab, line feed, carriage return, form feed, vertical tab, no-break space (U+00A0) and
// the line and paragraph separators (U+2028, U+2029). crack and crib both leave them
// out, so that a cryptogram copied from a page reads the same in either.
bool is_white_space(char16_t c);

// `text` without its white space.
std::u16string without_white_space(std::u16string_view text);

}  // namespace velmar::text
