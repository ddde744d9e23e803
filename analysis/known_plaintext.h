#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/conventions.h"
#include "analysis/turning_grille.h"

namespace velmar::analysis {

struct RecoveryLimits {
    std::size_t listed = 100;           // grilles kept in the result
    std::uint64_t counted = 1'000'000;  // solutions counted before the count stops
    std::uint64_t steps = 200'000'000;  // cells tried before the search gives up
};

// Every valid grille that, at start position 0 in the given direction and
// reading, turns the plaintext into the cryptogram.
struct Recovery {
    std::vector<Grille> grilles;  // the first `listed` of them, in search order
    // Per grille listed: the position that reads its centre, for a grille whose centre is cut
    // out (Centre::first for any other).
    std::vector<Centre> centres;
    // The number of grilles in decimal: exact when `complete`, else a lower bound
    // (the count or the search reached its limit). A grille that fits with its centre read
    // first and read last counts twice.
    std::string count = "0";
    bool complete = true;
    bool none() const { return complete && count == "0"; }
};

// The cryptogram is a whole number of blocks of S² for the given side, and the plaintext as
// many blocks of text: S² characters, or S² - 1 on an odd side, whose centre is then not cut
// out (its cell holds a null in every block and is not compared). With the centre cut out it
// is read in the position `centre` names, or, without one, both are searched and every grille
// listed with the rule it fits. The plaintext is the whole text written through the grille,
// padding included, before any reversal. A search that decides, cell by cell, in which
// position each cell opens, taking cells by turns from the front and the back of the board:
// the first cell of a group reached fixes its group's hole, every later one must then hold
// the letter its position reads next from that end; a cut-out centre is taken last. Several
// blocks are matched at once.
Recovery recover_grilles(std::u16string_view cryptogram, std::u16string_view plaintext, int side,
                         Turn turn, bool reverse, const RecoveryLimits& limits = {},
                         std::optional<Centre> centre = std::nullopt);

}  // namespace velmar::analysis
