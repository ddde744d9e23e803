#pragma once

// How the session's messages name boards, groups and the faults of a grille of any side.

#include <string>
#include <vector>

#include "analysis/candidate_boards.h"
#include "analysis/key_notation.h"
#include "analysis/turning_grille.h"

namespace velmar::workbench {

// "the sizes that do are 6 and 3" while every board is even, as ever; "the boards that do are
// side 9 and size 3" once an odd one is among them.
std::string boards_that_fit(const std::vector<analysis::BoardFit>& fits);

// "(1,1) (1,7) (7,7) (7,1)": a group's cells as (row,column) from 1, on a board of any side.
std::string cells_text(const analysis::Group& group, int side);

// What a key in `notation` holds for a board of `side`: "49 characters", "12 or 13 numbers".
std::string key_measure(analysis::Notation notation, int side);

// The grille's faults on a board of odd side, as clauses in the words of analysis::key_faults:
// a count of holes that is not one a group (and the centre, when it is cut out), the groups
// with no hole and those with several.
std::vector<std::string> odd_grille_faults(const analysis::Grille& grille,
                                           const std::vector<analysis::Group>& groups);

}  // namespace velmar::workbench
