#pragma once

// How the session's messages name the boards a cryptogram fills.

#include <string>
#include <vector>

#include "analysis/candidate_boards.h"

namespace velmar::workbench {

// "the sizes that do are 6 and 3" while every board is even, as ever; "the boards that do are
// side 9 and size 3" once an odd one is among them.
std::string boards_that_fit(const std::vector<analysis::BoardFit>& fits);

}  // namespace velmar::workbench
