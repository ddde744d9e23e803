#pragma once

#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::cli {

inline constexpr const char* program_name = "velmar-grille-cli";

// Writes to standard output; exit 0, or 1 when it cannot be written.
int print_output(const std::string& text);
// "velmar-grille-cli: message" on standard error.
void print_error(const std::string& message);

// The text argument, or else standard input without one line break at its end.
// Throws Refused when standard input is not UTF-8.
std::u16string text_or_standard_input(const std::optional<std::u16string>& argument);
// A cryptogram argument, read as text_or_standard_input reads a text, but '-' reads standard
// input too: no cryptogram is one character long. Throws Refused, with `too_long`, when
// standard input holds more than `most_bytes`.
std::u16string cryptogram_or_standard_input(
    const std::optional<std::u16string>& argument,
    std::size_t most_bytes = std::numeric_limits<std::size_t>::max(),
    const std::string& too_long = {});

// A text for JSON and for the terminal. Only a decrypted text can hold a
// surrogate without its other half: the grille moves single 16-bit characters,
// so a hand-made cryptogram with a character outside the Basic Multilingual
// Plane can come out with the pair's halves apart. Such a half is printed as
// U+FFFD instead of refusing the whole text: the reader sees every other
// character, and the text keeps one character per cell read.
QString json_text(std::u16string_view text);
std::string utf8_text(std::u16string_view text);
// One JSON object on one line, with its line break.
std::string json_line(const QJsonObject& object);

// An engine warning's two sentences on one line.
std::string one_line(std::u16string_view warning);

}  // namespace velmar::cli
