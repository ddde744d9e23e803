#pragma once

#include <optional>
#include <string_view>

namespace velmar::analysis {

// What fills a text that is shorter than its blocks.
enum class Filler {
    nulls,   // random capitals of the text's own alphabet, as puzzle cryptograms are padded
    x,       // the letter X of the text's alphabet, repeated
    window,  // the window's padding: padding_alphabet
};

// "nulls", "x" and "window", the names the command line takes.
std::string_view filler_name(Filler filler);
std::optional<Filler> filler_from_name(std::string_view name);

// The characters `filler` fills `text` with, each drawn uniformly by padded_to_length.
// nulls and x follow the script of most of the text's letters (Latin when it has none,
// and on a tie): A..Z; Cyrillic А..Я (32, without Ё); Greek Α..Ω (24); or 'X', Cyrillic
// 'Х', Greek 'Χ'.
std::u16string_view filler_alphabet(Filler filler, std::u16string_view text);

}  // namespace velmar::analysis
