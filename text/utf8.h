#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::text {

// Strict UTF-8 to UTF-16: overlong forms, encoded surrogates, code points above
// U+10FFFF and cut sequences are refused. On refusal, bad_byte is the offset of
// the first byte that does not belong to a well-formed sequence.
std::optional<std::u16string> decode_utf8(std::string_view bytes, std::size_t& bad_byte);

// The code points of UTF-8 text, each byte that does not begin a well-formed sequence as
// U+FFFD, so that a stray byte breaks the n-grams of a training text instead of stopping
// the count.
std::u32string decode_utf8_replacing(std::string_view bytes);

// UTF-16 to UTF-8: a surrogate pair becomes the one 4-byte sequence of its character,
// and a surrogate without its other half becomes U+FFFD, so that the output is always
// well-formed UTF-8.
std::string encode_utf8(std::u16string_view text);
// Code points to UTF-8; a surrogate code point becomes U+FFFD.
std::string encode_utf8(std::u32string_view text);

// The bytes without the UTF-8 byte-order mark (EF BB BF) they begin with, if they do: some
// editors write one at the start of a text file, and it is no character of the text.
std::string_view without_byte_order_mark(std::string_view bytes);

}  // namespace velmar::text
