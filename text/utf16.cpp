/*
 * Converts between UTF-16 units and code points. Lone surrogates pass through both ways unchanged,
 * so a malformed text survives the round trip.
 */
#include "text/utf16.h"

namespace velmar::text {

void append_utf16(std::u16string& out, char32_t code_point) {
    if (code_point < 0x10000) {
        out.push_back(static_cast<char16_t>(code_point));
        return;
    }
    // The 20 bits left are split in two halves of ten: U+1F600 leaves 0xF600, giving 0xD83D and
    // 0xDE00.
    code_point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
}

std::u16string utf16_of(std::u32string_view code_points) {
    std::u16string out;
    out.reserve(code_points.size());
    for (const char32_t c : code_points)
        append_utf16(out, c);
    return out;
}

char32_t next_code_point(std::u16string_view text, std::size_t& at) {
    // The caller must keep at below the size. It moves by at least one unit, which is what ends
    // the loops built on it.
    const char32_t unit = text[at++];
    if (is_high_surrogate(unit) && at < text.size() && is_low_surrogate(text[at]))
        return combined(unit, text[at++]);
    return unit;
}

std::u32string code_points(std::u16string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        out.push_back(next_code_point(text, at));
    return out;
}

std::u16string_view character_at(std::u16string_view text, std::size_t at) {
    // Here too at must lie inside the text; a high half at the very end is returned alone.
    const bool pair =
        is_high_surrogate(text[at]) && at + 1 < text.size() && is_low_surrogate(text[at + 1]);
    return text.substr(at, pair ? 2 : 1);
}

}  // namespace velmar::text
