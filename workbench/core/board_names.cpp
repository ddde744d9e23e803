/*
 * Words the list of boards a cryptogram fills, for use inside a longer message.
 */
#include "workbench/core/board_names.h"

#include <algorithm>
#include <cstddef>

namespace velmar::workbench {

std::string boards_that_fit(const std::vector<analysis::BoardFit>& fits) {
    const bool even = std::all_of(fits.begin(), fits.end(),
                                  [](const analysis::BoardFit& fit) { return fit.side % 2 == 0; });
    std::string text = fits.size() == 1
                           ? (even ? "the size that does is " : "the board that does is ")
                           : (even ? "the sizes that do are " : "the boards that do are ");
    for (std::size_t i = 0; i < fits.size(); ++i) {
        // The last of several boards is joined by "and", those before it by commas: sides 16, 8
        // and 4 read "8, 4 and 2".
        if (i > 0) text += i + 1 == fits.size() ? " and " : ", ";
        text += even ? std::to_string(fits[i].side / 2) : analysis::board_name(fits[i].side);
    }
    return text;
}

}  // namespace velmar::workbench
