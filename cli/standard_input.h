#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::cli {

// All bytes of standard input, unchanged.
std::string read_standard_input();
// The same, or none as soon as there are more than `most` bytes: the rest is never read.
std::optional<std::string> read_standard_input(std::size_t most);

// The text without one line break at its end ("\n" or "\r\n"), as a shell's
// echo or a here-string adds one.
std::string_view without_trailing_line_break(std::string_view text);

}  // namespace velmar::cli
