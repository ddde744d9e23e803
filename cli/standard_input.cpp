#include "cli/standard_input.h"

#include <cstdio>
#include <limits>

namespace velmar::cli {

std::string read_standard_input() {
    return *read_standard_input(std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> read_standard_input(std::size_t most) {
    std::string bytes;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        if (count > most - bytes.size()) return std::nullopt;
        bytes.append(buffer, count);
    }
    return bytes;
}

std::string_view without_trailing_line_break(std::string_view text) {
    if (text.ends_with("\r\n")) return text.substr(0, text.size() - 2);
    if (text.ends_with('\n')) return text.substr(0, text.size() - 1);
    return text;
}

}  // namespace velmar::cli
