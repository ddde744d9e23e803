/*
 * Rewrites control characters as printable escapes and tells whether a text holds one. Both public
 * functions walk the bytes and ask one shared helper for the length of the control at each
 * position, so they agree on what counts.
 */
#include "text/control_characters.h"

#include <cstddef>
#include <cstdio>

namespace velmar::text {

namespace {

// The length of the control character at `at` (1 for C0 and DEL, 2 for a C1 control in
// UTF-8), or 0.
std::size_t control_at(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return 1;
    // A 0xC2 that ends the text has no second byte to test and counts as no control.
    if (byte == 0xC2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

}  // namespace

std::string visible_controls(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t length = control_at(text, at);
        if (length == 0) {
            shown.push_back(text[at]);
            continue;
        }
        char escape[8];
        const char c = text[at];
        if (c == '\t' || c == '\n' || c == '\r') {
            shown += c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
        } else if (length == 1) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
            shown += escape;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned char>(text[at + 1]));
            shown += escape;
            // Skips the second byte of the pair, which would otherwise be copied out raw.
            ++at;
        }
    }
    return shown;
}

bool has_control(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at)
        if (control_at(text, at) != 0) return true;
    return false;
}

}  // namespace velmar::text
