#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmar::workbench {

// The text a text file holds: its bytes as UTF-8, without the byte-order mark an editor may
// have written at its start, or as UTF-16 in the byte order its mark (FF FE little endian,
// FE FF big endian) names; in NFC, so that a cryptogram saved with its accents as separate
// marks reads as the same letters. UTF-16 without a mark is not told from other bytes: its
// byte order cannot be known. Otherwise why the bytes are no text, as a clause that follows
// the file's name ("is not UTF-8 text: ...").
std::variant<std::u16string, std::string> decode_text_file(std::string_view bytes);

// decode_text_file's text; none when the bytes are no text.
std::optional<std::u16string> text_file_text(std::string_view bytes);

}  // namespace velmar::workbench
