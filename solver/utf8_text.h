#pragma once

#include <string>
#include <string_view>

namespace velmar::solver {

// Decoding gives the code points of UTF-8 text; a malformed byte becomes U+FFFD, so that it breaks
// the n-grams instead of stopping the count.
std::u32string decode_utf8(std::string_view text);

}  // namespace velmar::solver
