#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/turning_grille.h"

namespace velmar::analysis {

// How a grille is used, beyond its holes. The window's convention is the
// default: clockwise, the key as given, the text written forwards.
struct Convention {
    Turn turn = Turn::clockwise;
    // The key turned this many quarter turns in the turning direction before
    // the first position, 0..3.
    int start = 0;
    // The whole text of all blocks, padding included, written backwards.
    bool reverse = false;
    // On a board of odd side, the position that reads a cut-out centre.
    Centre centre = Centre::first;
    friend bool operator==(const Convention&, const Convention&) = default;
};

// "clockwise" or "counterclockwise".
std::string_view turn_name(Turn turn);
std::optional<Turn> turn_from_name(std::string_view name);

}  // namespace velmar::analysis
