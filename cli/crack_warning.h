#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "solver/crack.h"

namespace velmar::cli {

// The warning for a reading the model gives a probability below 0.9: the confidence, the beginning
// of the runner-up reading and the decrypt command line that reads it from `cryptogram` (as typed:
// its white space is left out of the line, as crack left it out). The command line is at most 80
// columns: a cryptogram that would make it longer is read from standard input ('-'), and a key
// that would is written KEY, the key found. None for a confident report.
std::optional<std::string> low_confidence_warning(const solver::CrackReport& report,
                                                  std::u16string_view cryptogram);

}  // namespace velmar::cli
