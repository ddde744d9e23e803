#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::cli {

// Strict UTF-8 to UTF-16: overlong forms, encoded surrogates, code points above
// U+10FFFF and cut sequences are refused. On refusal, bad_byte is the offset of
// the first byte that does not belong to a well-formed sequence.
std::optional<std::u16string> decode_utf8(std::string_view bytes, std::size_t& bad_byte);

}  // namespace velmar::cli
