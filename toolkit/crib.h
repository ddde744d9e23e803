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

// The grilles found, at most `limit` of them, and the board and convention searched.
struct CribResult {
    analysis::Recovery found;
    int side = 0;
    bool centre_cut = false;                 // an odd side whose texts hold a letter in its centre
    std::optional<analysis::Centre> centre;  // the rule asked for, if any
    analysis::Turn turn = analysis::Turn::clockwise;
    bool reverse = false;
};

// The texts tell the board: as many characters each, whole blocks of S² (the centre of an odd
// side cut out); a plaintext of S² - 1 a block beside a cryptogram of S² (an odd side whose
// centre is not cut out). Throws Refused for an empty plaintext or cryptogram, lengths that
// fit no board or not the side asked, a search stopped at its limit, and no grille found
// (naming any other direction or reading that fits).
CribResult crib_grilles(const CribRequest& request);
// The rule every grille listed reads its centre by, when they share one: the one asked
// for, or the one found when both were searched and every grille found is listed.
std::optional<analysis::Centre> common_centre(const CribResult& result);
// {keys (in bits), centres (per key "first", "last" or "none"; null on an even side), side,
// size (N, null on an odd side), centre (the common rule, "none", null on an even side or
// when the keys differ in it), turn, reverse, count (a decimal string: it may pass any
// integer), complete}
Json crib_json(const CribResult& result);
// "clockwise, forwards", "counterclockwise, backwards", ...: a convention as the messages name it.
std::string convention_text(analysis::Turn turn, bool reverse);
// "centre read first", "centre read first or last", "centre not cut out"; empty on an even side.
std::string centre_text(const CribResult& result, std::optional<analysis::Centre> centre);
// crib --json: crib_json(crib_grilles(request)).
Json crib(const CribRequest& request);

}  // namespace velmar::toolkit
