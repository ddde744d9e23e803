/*
 * Reads piped input up to a caller's limit and strips a text's closing line break.
 */
#include "cli/standard_input.h"

#include <cstdio>

namespace velmar::cli {

solver::BoundedRead read_standard_input(std::size_t most) {
    return solver::read_bounded(stdin, most);
}

std::string_view without_trailing_line_break(std::string_view text) {
    // Tested first, since the \n test alone would leave the \r.
    if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
    if (text.ends_with('\n')) return text.substr(0, text.size() - 1);
    return text;
}

}  // namespace velmar::cli
