#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/controls.h"

namespace velmar {

// The checks of the Encrypt and Decrypt commands, in the order they are made.
// Each gives the warning to show, or nothing when the command may run; a refused
// command changes nothing.
std::optional<std::u16string> encryption_refusal(const Controls& controls);
std::optional<std::u16string> decryption_refusal(const Controls& controls);

// The window's Encrypt command also refuses, after encryption_refusal, a source
// text holding a character that a multi-line field takes for a line break: the
// cryptogram field could not hold it unchanged. Output that is not a multi-line
// field (the command line's) needs no such check.
std::optional<std::u16string> line_break_refusal(const Controls& controls);

// The same checks one at a time, for the command-line companion, which reads
// texts longer than one grille in several blocks and keys in other notations.
// A source text that is empty or holds characters that need two cells:
std::optional<std::u16string> source_text_refusal(std::u16string_view source);
// A key or cryptogram field with no character at all, the key checked first:
std::optional<std::u16string> empty_fields_refusal(std::u16string_view key,
                                                   std::u16string_view cryptogram);
// A key of a length 4N² for no N from 1 to 15:
std::u16string key_length_warning(std::size_t length);
// A cryptogram shorter than the characters the key needs:
std::u16string short_cryptogram_warning(std::size_t length, std::size_t needed);

// The grille sizes a key may have: N from 1 to 15, 4N² characters.
inline constexpr int largest_key_size = 15;

}  // namespace velmar
