/*
 * Decodes and encodes UTF-8. One checker judges each sequence for both decoders: the strict one
 * stops at the first bad byte, the other puts U+FFFD in its place and goes on. Encoding goes
 * through code points, so UTF-16 pairs are joined before their bytes are written.
 */
#include "text/utf8.h"

#include "text/utf16.h"

namespace velmar::text {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the well-formed sequence at `at`, and its length; a length of 0 for a
// byte that begins none.
struct Sequence {
    char32_t code_point = 0;
    std::size_t length = 0;
};

// The lead byte sets the length and the first payload bits, then each continuation byte adds six
// more. The caller keeps at inside the bytes.
Sequence sequence_at(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t code_point = 0;
    // The smallest code point each length may carry, so overlong forms fail.
    char32_t smallest = 0;
    if (lead < 0x80) {
        return {lead, 1};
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
        // A continuation byte without a lead, or a lead of 0xF8 and above, begins no sequence.
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // The bounds test comes first, so a sequence cut off by the end of the text fails without
        // reading past it.
        if (at + k >= bytes.size() || !is_continuation(static_cast<unsigned char>(bytes[at + k])))
            return {};
        code_point = (code_point << 6) | (static_cast<unsigned char>(bytes[at + k]) & 0x3Fu);
    }
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and ED A0 80 decodes to the
    // surrogate U+D800; both are refused.
    if (code_point < smallest || code_point > 0x10FFFF || is_surrogate(code_point)) return {};
    return {code_point, length};
}

void append_utf8(std::string& out, char32_t code_point) {
    const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
    // UTF-8 has no form for these values, so a lone surrogate is written as U+FFFD and doesn't
    // survive a round trip.
    if (is_surrogate(code_point) || code_point > 0x10FFFF) code_point = replacement_character;
    if (code_point < 0x80) {
        byte(code_point);
    } else if (code_point < 0x800) {
        byte(0xC0 | (code_point >> 6));
        byte(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        byte(0xE0 | (code_point >> 12));
        byte(0x80 | ((code_point >> 6) & 0x3F));
        byte(0x80 | (code_point & 0x3F));
    } else {
        byte(0xF0 | (code_point >> 18));
        byte(0x80 | ((code_point >> 12) & 0x3F));
        byte(0x80 | ((code_point >> 6) & 0x3F));
        byte(0x80 | (code_point & 0x3F));
    }
}

}  // namespace

std::optional<std::u16string> decode_utf8(std::string_view bytes, std::size_t& bad_byte) {
    std::u16string out;
    // Enough for any input, since no sequence gives more units than it has bytes.
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Sequence sequence = sequence_at(bytes, i);
        if (sequence.length == 0) {
            // Set only on failure, to the offset where the bad sequence begins; on success the
            // caller's value is left alone.
            bad_byte = i;
            return std::nullopt;
        }
        append_utf16(out, sequence.code_point);
        i += sequence.length;
    }
    return out;
}

std::u32string decode_utf8_replacing(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Sequence sequence = sequence_at(bytes, i);
        out.push_back(sequence.length == 0 ? replacement_character : sequence.code_point);
        // Steps one byte past a failure so that the next valid character isn't lost: E2 82 41
        // gives two U+FFFD and then A.
        i += sequence.length == 0 ? 1 : sequence.length;
    }
    return out;
}

std::string encode_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        append_utf8(out, next_code_point(text, at));
    return out;
}

std::string encode_utf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text)
        append_utf8(out, c);
    return out;
}

std::string_view without_byte_order_mark(std::string_view bytes) {
    // Only one mark at the very start is dropped; the view returned still points into the caller's
    // bytes.
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return bytes.starts_with(mark) ? bytes.substr(mark.size()) : bytes;
}

}  // namespace velmar::text
