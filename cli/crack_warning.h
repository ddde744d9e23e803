#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "crack.h"

namespace velmar::cli {

// Below this confidence crack warns that another reading of the grille may be the right one.
inline constexpr double confident_enough = 0.9;

// The warning for a reading the model is not sure of: the confidence, the beginning of the
// runner-up reading and the decrypt command line that reads it from `cryptogram` (as typed:
// its white space is left out of the line, as crack left it out). None for a confident report.
std::optional<std::string> low_confidence_warning(const solver::CrackReport& report,
                                                  std::u16string_view cryptogram);

}  // namespace velmar::cli
