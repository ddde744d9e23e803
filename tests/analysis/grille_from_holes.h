#pragma once

#include <initializer_list>

#include "analysis/turning_grille.h"

namespace velmar::analysis::testing {

// A grille of size N with holes at the given cell numbers, counted from 1 row by
// row as puzzle books count them.
inline Grille grille_from_holes(int n, std::initializer_list<int> numbers) {
    Grille grille = Grille::of_size(n);
    for (const int number : numbers)
        grille.set_hole(number - 1);
    return grille;
}

}  // namespace velmar::analysis::testing
