#pragma once

// How sure a crack's answer is, told the same way wherever it is shown: the command line's
// warning and the workbench's status both read it from here.

#include <string>

#include "solver/crack.h"

namespace velmar::solver {

// Below this confidence the other readings together have at least a one-in-ten chance, which
// is worth a look at the runner-up before the text is trusted.
inline constexpr double confident_enough = 0.9;

// What a report below that bar is unsure of: the grille itself (the search stopped before its
// restarts agreed, though its readings are sure), only where the text ends (the reading is
// sure), or the reading among the grille's others (the runner-up is worth a look).
enum class CrackDoubt { none, grille, text_end, reading };

// None for a confident report, or one with a single reading to weigh.
CrackDoubt doubt_of(const CrackReport& report);

// A probability as the command line writes it: two decimals, rounded down, so that a
// confidence just below the bar never shows as 0.90.
std::string probability_text(double probability);

}  // namespace velmar::solver
