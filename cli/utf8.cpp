/*
 * Turns UTF-8 bytes into UTF-16 in one pass. The lead byte gives a sequence's length and first
 * bits, and each continuation byte adds six more. The finished code point is checked before it is
 * appended, and the first fault drops the whole result.
 */
#include "cli/utf8.h"

namespace velmar::cli {

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void append_utf16(std::u16string& out, char32_t code_point) {
    if (code_point < 0x10000) {
        out += static_cast<char16_t>(code_point);
        return;
    }
    code_point -= 0x10000;
    // U+1F600 leaves 0xF600 here: its upper ten bits 0x3D give 0xD83D, its lower ten 0x200 give
    // 0xDE00.
    out += static_cast<char16_t>(0xD800 + (code_point >> 10));
    out += static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
}

}  // namespace

std::optional<std::u16string> decode_utf8(std::string_view bytes, std::size_t& bad_byte) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code_point = 0;
        // The smallest code point each length may carry, so overlong forms fail.
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            code_point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code_point = lead & 0x1Fu;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code_point = lead & 0x0Fu;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code_point = lead & 0x07u;
            smallest = 0x10000;
        } else {
            bad_byte = i;
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= bytes.size() ||
                !is_continuation(static_cast<unsigned char>(bytes[i + k]))) {
                // The offset reported is that of the lead byte, not of the byte that broke the
                // sequence.
                bad_byte = i;
                return std::nullopt;
            }
            code_point = (code_point << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3Fu);
        }
        // The range is known only once all bits are joined: C0 80 has a sound shape but gives 0,
        // below 0x80.
        if (code_point < smallest || code_point > 0x10FFFF ||
            (code_point >= 0xD800 && code_point <= 0xDFFF)) {
            bad_byte = i;
            return std::nullopt;
        }
        append_utf16(out, code_point);
        i += length;
    }
    return out;
}

}  // namespace velmar::cli
