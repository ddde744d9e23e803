#pragma once

#include <optional>

#include "analysis/key_diagnosis.h"
#include "analysis/turning_grille.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// The board's side that --size N (side 2N) and --side S ask for, either or both; none when
// neither is given. Throws UsageError when both are given and disagree.
std::optional<int> side_of_options(std::optional<int> size, std::optional<int> side);

// The rule a cut-out centre is read with: the centre digit of a key in digits (1 first, 4
// last) decides; an explicit --centre that disagrees with it is refused (Refused). Otherwise
// --centre, or first.
analysis::Centre centre_rule(const analysis::KeyDiagnosis& key,
                             std::optional<analysis::Centre> given);

// Throws Refused with refusal_for_board's message when --side was given and the key is not for
// a board of that side (faults of the key itself are left to the command).
void check_key_side(const analysis::KeyDiagnosis& key, std::optional<int> side);

// The JSON of a board: `size` N on an even board, null on an odd one; `centre` "first" or
// "last" (the rule) for a cut-out centre, "none" for a covered one, null on an even board.
Json size_json(const analysis::Grille& grille);
Json centre_json(const analysis::Grille& grille, analysis::Centre centre);

}  // namespace velmar::toolkit
