/*
 * Quotes a word for a POSIX shell only when it holds a byte outside a fixed plain set.
 */
#include "text/shell_word.h"

#include <algorithm>
#include <string_view>

namespace velmar::text {

namespace {

bool is_plain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') ||
           std::string_view("_.,:+=@%/^-").find(c) != std::string_view::npos;
}

}  // namespace

std::string shell_word(const std::string& word) {
    // An empty word must become '' or the shell would see no argument.
    if (!word.empty() && std::all_of(word.begin(), word.end(), is_plain)) return word;
    std::string quoted = "'";
    // A single quote can't stand inside single quotes, so it's becomes 'it'\''s'.
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace velmar::text
