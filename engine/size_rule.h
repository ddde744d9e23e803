#pragma once

#include "engine/controls.h"

namespace velmar {

// The source text's length limit for the size setting N: the 4N² cells of the
// 2N x 2N board.
inline int source_limit_for(int n) {
    return 4 * n * n;
}

// What a new position N of the size setting does, with a window or without:
// the visible board shows one N x N little grille, and a source text longer
// than source_limit_for(N) is cut to it, which runs the source field's handler.
// Returns false when the text fits as it is; the caller then refreshes the
// source counter itself, so that it is refreshed once either way.
bool apply_table_width(Controls& controls, int n);

}  // namespace velmar
