#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmar::workbench {

// The text a text file holds: its bytes as UTF-8, without the byte-order mark an editor may
// have written at its start, in NFC, so that a cryptogram saved with its accents as separate
// marks reads as the same letters; none when the bytes are not UTF-8.
std::optional<std::u16string> text_file_text(std::string_view bytes);

}  // namespace velmar::workbench
