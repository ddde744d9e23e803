#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/conventions.h"
#include "analysis/turning_grille.h"

namespace velmar::analysis {

// A crib placed at a known place of the plaintext: `word` is read from text position
// `position` on (0-based, in the text as decryption gives it: all blocks, padding included,
// after any reversal).
struct CribAt {
    std::u16string word;
    int position = 0;
};

struct CribLimits {
    std::uint64_t steps = 20'000'000;  // cells tried before the search gives up
};

// What a placed crib implies for the grille: every hole that all grilles agreeing with it
// (and with the holes already fixed) share.
struct CribImplication {
    // `fixed[g]` is the member (0..3, as Group numbers its cells) of group g that is the
    // key's hole in every grille that reads the crib there, or -1 when they differ. The holes
    // given as known are among them; n² entries (none for a size outside 1..15).
    std::vector<int> fixed;
    // The search tried every grille: when false the limit struck, nothing is implied and
    // `fixed` is all -1.
    bool complete = true;
    // At least one grille reads the crib there.
    bool fits = false;
};

// Finds the holes that reading `crib` from the cryptogram under `convention` forces, given
// the holes already fixed (`known[g]` a member 0..3 or -1), for a board of size n whose
// blocks the cryptogram fills exactly. The crib must lie inside the text. A search cell by
// cell in each position the crib's letters are read in, deciding for every group met whether
// its hole opens there. Letters are compared as they are (no case folding). An empty crib,
// one outside the text, a size outside 1..15, a cryptogram that is not a whole number of
// blocks, or `known` neither empty nor n² entries of -1..3 fits nowhere (`fits` false).
CribImplication place_crib(std::u16string_view cryptogram, int n, const Convention& convention,
                           const CribAt& crib, const std::vector<int>& known,
                           const CribLimits& limits = {});

// The board a crib is placed on: any side from 2 to 30; on an odd one, whether the centre is
// cut out (the text then has S² characters a block, else S² - 1, and the cryptogram S²). A cut-out
// centre is read in the position convention.centre names.
struct CribBoard {
    int side = 0;
    bool centre_cut = true;
};

// The same on a board of any side: `fixed` and `known` have an entry per group
// (group_count_of_side), and the crib lies inside the text, whose blocks are the board's text
// cells.
CribImplication place_crib(std::u16string_view cryptogram, CribBoard board,
                           const Convention& convention, const CribAt& crib,
                           const std::vector<int>& known, const CribLimits& limits = {});

}  // namespace velmar::analysis
