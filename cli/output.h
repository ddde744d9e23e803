#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/json.h"

namespace velmar::cli {

inline constexpr const char* program_name = "velmar-grille-cli";

// Writes to standard output; exit 0, or 1 when it cannot be written.
int print_output(const std::string& text);
// Prints the summary of a file about to be put in place (print::save_file's last step):
// nothing when it was printed, else why `file` is not written.
std::optional<std::string> summary_printed(const std::string& summary, const QString& file);
// "velmar-grille-cli: message" on standard error, one line: a control character the
// message quotes from the input (a NUL, an escape, a line break) is shown as text::visible_controls
// shows it instead of acting on the terminal.
void print_error(const std::string& message);

// The most standard input a text or a cryptogram is read from: far above what any grille
// holds, and read no further.
inline constexpr std::size_t most_input_bytes = std::size_t{1} << 20;

// The text argument, or else standard input without one line break at its end.
// Throws Refused when standard input is not UTF-8 or holds more than most_input_bytes.
std::u16string text_or_standard_input(const std::optional<std::u16string>& argument);
// A cryptogram argument, read as text_or_standard_input reads a text, but '-' reads standard
// input too: no cryptogram is one character long. Throws Refused, with `too_long` (by
// default "standard input is larger than 1 MB"), when standard input holds more than
// `most_bytes`.
std::u16string cryptogram_or_standard_input(const std::optional<std::u16string>& argument,
                                            std::size_t most_bytes = most_input_bytes,
                                            const std::string& too_long = {});

// A text for the terminal. Only a decrypted text can hold a surrogate without its other
// half: the grille moves single 16-bit characters, so a hand-made cryptogram with a character
// outside the Basic Multilingual Plane can come out with the pair's halves apart. Such a half
// is printed as U+FFFD instead of refusing the whole text: the reader sees every other
// character, and the text keeps one character per cell read. toolkit::Json writes a text so
// for JSON.
std::string utf8_text(std::u16string_view text);
// One JSON object on one line, with its line break.
std::string json_line(const toolkit::Json& object);

// An engine warning's two sentences on one line.
std::string one_line(std::u16string_view warning);

}  // namespace velmar::cli
