#pragma once

#include <string>
#include <string_view>

namespace velmar::cli {

// All bytes of standard input, unchanged.
std::string read_standard_input();

// The text without one line break at its end ("\n" or "\r\n"), as a shell's
// echo or a here-string adds one.
std::string_view without_trailing_line_break(std::string_view text);

}  // namespace velmar::cli
