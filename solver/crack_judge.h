#pragma once

// The judge of a crack: which probed board is the likeliest, whether a probe confirmed its
// grille, every reading of the grille found with the confidence of the first.

#include <vector>

#include "solver/crack.h"
#include "solver/crack_plan.h"

namespace velmar::solver {

// A probe is the first restarts of one board's search, or all of it.
struct Probe {
    const PreparedBoard* board;
    SearchResult found;
    bool whole;  // the probe was the board's full search
};

// Returns whether an annealed probe confirmed its grille: two of its restarts found it, or
// its search agreed on it. Another language of the same size would only find it again.
// Every key of a small grille is tried in each language instead: that costs little, and a
// short text's best key may differ from one language to another.
bool confirms(const SearchResult& found);

// Returns the likeliest of `probes` (not empty): the size is the one whose best reading
// gains most over its letters in a random order (LetterGain), and of that size's probes
// the language whose reading the cryptogram's likelihood favours.
const Probe& likeliest(const std::vector<Probe>& probes);

}  // namespace velmar::solver
