#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "solver/bounded_read.h"

namespace velmar::cli {

// All bytes of standard input, unchanged, or the fault as soon as there are more than
// `most` bytes: the rest is never read.
solver::BoundedRead read_standard_input(std::size_t most);

// The text without one line break at its end ("\n" or "\r\n"), as a shell's
// echo or a here-string adds one.
std::string_view without_trailing_line_break(std::string_view text);

}  // namespace velmar::cli
