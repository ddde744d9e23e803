/*
 * Converts turning directions to names and back; a name must match exactly, case included, or the
 * result is empty.
 */
#include "analysis/conventions.h"

namespace velmar::analysis {

std::string_view turn_name(Turn turn) {
    return turn == Turn::clockwise ? "clockwise" : "counterclockwise";
}

std::optional<Turn> turn_from_name(std::string_view name) {
    if (name == "clockwise") return Turn::clockwise;
    if (name == "counterclockwise") return Turn::counterclockwise;
    return std::nullopt;
}

}  // namespace velmar::analysis
