#pragma once

#include <string>

namespace velmar::text {

// A word (UTF-8) as a POSIX shell reads it back: as it is when every byte is one the shell
// reads as itself outside quotes (ASCII letters and digits, the punctuation "_.,:+=@%/^-" and
// the bytes of every character outside ASCII), else in single quotes, each quote in it
// written '\''.
std::string shell_word(const std::string& word);

}  // namespace velmar::text
