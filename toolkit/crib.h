#pragma once

#include <optional>
#include <string>

#include "analysis/conventions.h"
#include "analysis/known_plaintext.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// What `velmar-grille-cli crib` is asked, its options read and checked.
struct CribRequest {
    std::u16string plaintext;   // --plaintext, as given: its spaces count as '_'
    std::u16string cryptogram;  // CRYPTOGRAM, or standard input; white space is left out
    analysis::Turn turn = analysis::Turn::clockwise;  // --turn
    bool reverse = false;                             // --reverse
    std::optional<int> size;                          // --size
    int limit = 100;                                  // --limit
    std::optional<int> side = {};                     // --side, or --size as side 2N
    std::optional<analysis::Centre> centre = {};      // --centre; none tries both
};

// The grilles found, at most `limit` of them, and the size and convention searched.
struct CribResult {
    analysis::Recovery found;
    int size = 0;
    analysis::Turn turn = analysis::Turn::clockwise;
    bool reverse = false;
};

// Throws Refused for an empty plaintext or cryptogram, texts of unequal length or of no whole
// blocks, a search stopped at its limit, and no grille found (naming any other direction or
// reading that fits).
CribResult crib_grilles(const CribRequest& request);
// {keys (in bits), size, turn, reverse, count (a decimal string: it may pass any integer),
// complete}
Json crib_json(const CribResult& result);
// "clockwise, forwards", "counterclockwise, backwards", ...: a convention as the messages name it.
std::string convention_text(analysis::Turn turn, bool reverse);
// crib --json: crib_json(crib_grilles(request)).
Json crib(const CribRequest& request);

}  // namespace velmar::toolkit
