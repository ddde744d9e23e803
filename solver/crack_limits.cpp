/*
 * Measures a cryptogram by its characters other than white space and words the refusal when they
 * exceed the limit.
 */
#include "solver/crack_limits.h"

#include <algorithm>

#include "text/number_text.h"
#include "text/white_space.h"

namespace velmar::solver {

std::optional<std::string> too_long_to_crack(std::u16string_view cryptogram) {
    // This counts UTF-16 code units, so a character stored as a surrogate pair counts as two.
    const auto length = static_cast<std::size_t>(std::count_if(
        cryptogram.begin(), cryptogram.end(), [](char16_t c) { return !text::is_white_space(c); }));
    // The limit itself passes: 10,000 letters spread over 12,000 characters give no message,
    // 10,001 letters do.
    if (length <= most_crack_characters) return std::nullopt;
    return "the cryptogram has " + text::with_thousands(length) +
           " characters (white space left out), more than the " +
           text::with_thousands(most_crack_characters) +
           " crack takes: crack whole blocks from its start, and decrypt the rest with the key "
           "found";
}

}  // namespace velmar::solver
