#pragma once

#include <vector>

#include "solver/scoring/objective.h"

namespace velmar::solver {

// The letter gain is how a reading is compared with readings of other boards and languages:
// per character of the cryptogram, how much more likely the language finds the text read than
// the same characters in a random order. Every board holds the same characters, and each
// language is measured against its own random order, so the gain is comparable across sizes,
// block counts and languages, where a reading's own score is not: a board of several blocks
// and a board of one take padding differently, and each language's model spreads its
// likelihood its own way.
class LetterGain {
public:
    LetterGain() = default;
    // Measures the random order of `problem`'s cryptogram once, from a few fixed shuffles.
    explicit LetterGain(const Problem& problem);

    // Returns the gain of the text that `holes` read in `convention` from `problem` (the one
    // measured); padding and all count as language, so that calling a text padding cannot
    // raise it.
    double of(const Problem& problem, const std::vector<std::uint8_t>& holes,
              Convention convention) const;

private:
    double random_order_ = 0;
};

}  // namespace velmar::solver
