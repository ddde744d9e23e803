#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmar::text {

// The two halves of a surrogate pair, which UTF-16 holds a character outside the Basic
// Multilingual Plane (above U+FFFF) with.
constexpr bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool is_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The character a high and a low half stand for.
constexpr char32_t combined(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Appends `code_point` in UTF-16: one unit, or a surrogate pair above U+FFFF.
void append_utf16(std::u16string& out, char32_t code_point);

// The UTF-16 of code points.
std::u16string utf16_of(std::u32string_view code_points);

// The code points of UTF-16: each pair as its character, a half without its other half as
// itself (so that utf16_of gives the same units back).
std::u32string code_points(std::u16string_view text);

// The character that begins at `at`, and moves `at` past it: both halves of a pair, else one
// unit (a lone half as itself).
char32_t next_code_point(std::u16string_view text, std::size_t& at);

// The 16-bit units of the character that begins at `at`: both halves of a surrogate
// pair, else the one unit, so that a message can name a character whole.
std::u16string_view character_at(std::u16string_view text, std::size_t at);

}  // namespace velmar::text
