#pragma once

// The longest cryptogram crack takes: its one job is to refuse a longer one at once, before
// any language is told or table loaded.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::solver {

// Every reading of a grille reads the whole cryptogram, and the annealer reads one for each of
// its 245,000 to 980,000 moves at size 15: a restart takes 2.5 to 10 s on one block of 900
// characters, ten times as long on ten. After a stop the search still reads the cryptogram up
// to 30 times on one thread (settling its best grille, at size 3 its ten best keys, and for the
// report every start position, with --auto every direction and reading), about 4 ms each at
// 10,000 characters, and must end within 0.2 s. 10,000 characters are eleven blocks of the
// largest board, more text than the letter statistics need.
inline constexpr std::size_t most_crack_characters = 10000;

// A cryptogram read from a stream is refused unread past this many bytes (1 MB), so that a
// stream of any length is never held whole: 10,000 characters take at most 40,000 bytes of
// UTF-8, and the rest leaves room for any white space they are typed with.
inline constexpr std::size_t most_crack_input_bytes = std::size_t{1} << 20;

// A clear message when the cryptogram, its white space left out, is longer than crack takes;
// none when it is not.
std::optional<std::string> too_long_to_crack(std::u16string_view cryptogram);

}  // namespace velmar::solver
