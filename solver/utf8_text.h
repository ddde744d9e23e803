#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmar::solver {

// Decoding gives the code points of UTF-8 text; a malformed byte becomes U+FFFD, so that it breaks
// the n-grams instead of stopping the count.
std::u32string decode_utf8(std::string_view text);

// UTF-16 to UTF-8: a surrogate pair becomes the one 4-byte sequence of its character,
// and a surrogate without its other half becomes U+FFFD, so that the output is always
// well-formed UTF-8.
std::string encode_utf8(std::u16string_view text);

// The 16-bit units of the character that begins at `at`: both halves of a surrogate
// pair, else the one unit, so that a message can name a character whole.
std::u16string_view character_at(std::u16string_view text, std::size_t at);

}  // namespace velmar::solver
