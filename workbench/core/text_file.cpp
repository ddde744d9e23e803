/*
 * Turns a file's raw bytes into NFC text, or into a clause that says why they hold none. A
 * two-byte mark at the start selects UTF-16 and its byte order; without it, the bytes are tested
 * for the zero pattern of unmarked UTF-16 and only then decoded as UTF-8. Both paths meet in one
 * normalization at the end, and a caller that needs no reason can take the text alone.
 */
#include "workbench/core/text_file.h"

#include "text/normalization.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace velmar::workbench {

namespace {

enum class ByteOrder { little, big };

// The units of UTF-16 bytes after their mark, or why they are none: a cut last unit, or half
// a surrogate pair without its other half.
std::variant<std::u16string, std::string> utf16_units(std::string_view bytes, ByteOrder order) {
    const std::string name = order == ByteOrder::little ? "UTF-16 little endian (by its mark)"
                                                        : "UTF-16 big endian (by its mark)";
    if (bytes.size() % 2 != 0)
        return "is " + name + " but has an odd number of bytes: its last character is cut";
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        // Both bytes are promoted to int before the shift, so the upper one is not lost: 41 00
        // gives 0x0041 in little endian and 0x4100 in big endian.
        units.push_back(static_cast<char16_t>(order == ByteOrder::little ? first | second << 8
                                                                         : first << 8 | second));
    }
    for (std::size_t at = 0; at < units.size(); ++at) {
        // The length is tested before the next unit is read, so a high half at the very end counts
        // as unpaired.
        const bool pair = text::is_high_surrogate(units[at]) && at + 1 < units.size() &&
                          text::is_low_surrogate(units[at + 1]);
        if (pair) {
            // Steps over the low half too, which would otherwise be met on its own and refused.
            ++at;
            continue;
        }
        if (text::is_surrogate(units[at]))
            return "is " + name + " but character " + std::to_string(at + 1) +
                   " is half of a pair without its other half";
    }
    return units;
}

// Whether the bytes look like UTF-16 written without a mark: text of the Latin letters
// has a zero byte in every other place.
bool looks_like_utf16(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0) return false;
    std::size_t zeros[2] = {0, 0};
    for (std::size_t at = 0; at < bytes.size(); ++at)
        if (bytes[at] == '\0') ++zeros[at % 2];
    const std::size_t units = bytes.size() / 2;
    // More than half of the units must have their zero in the same place: 41 00 42 00 has two in
    // the odd places for two units, and 4 > 2; a single zero there would not be enough.
    return zeros[0] * 2 > units || zeros[1] * 2 > units;
}

}  // namespace

std::variant<std::u16string, std::string> decode_text_file(std::string_view bytes) {
    std::u16string decoded;
    // Neither FF nor FE occurs in well-formed UTF-8, so these marks cannot hide a UTF-8 file.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        auto units = utf16_units(bytes.substr(2),
                                 bytes.front() == '\xFF' ? ByteOrder::little : ByteOrder::big);
        if (auto* fault = std::get_if<std::string>(&units)) return std::move(*fault);
        decoded = std::move(std::get<std::u16string>(units));
    } else {
        const std::string_view text = text::without_byte_order_mark(bytes);
        // Its zero bytes are well-formed UTF-8, but no text holds them.
        if (looks_like_utf16(text))
            return std::string(
                "looks like UTF-16 without a byte-order mark, whose byte order cannot be told; "
                "save it as UTF-8, or as UTF-16 with its mark");
        std::size_t bad_byte = 0;
        auto utf8 = text::decode_utf8(text, bad_byte);
        if (!utf8) {
            // bad_byte counts from 0 after the removed mark, the message from 1 in the whole file:
            // with a three-byte mark, 0 is reported as byte 4.
            return "is not UTF-8 text: byte " +
                   std::to_string(bad_byte + (bytes.size() - text.size()) + 1) +
                   " begins no UTF-8 character";
        }
        decoded = std::move(*utf8);
    }
    return text::nfc(decoded);
}

std::optional<std::u16string> text_file_text(std::string_view bytes) {
    auto decoded = decode_text_file(bytes);
    if (auto* text = std::get_if<std::u16string>(&decoded)) return std::move(*text);
    return std::nullopt;
}

}  // namespace velmar::workbench
