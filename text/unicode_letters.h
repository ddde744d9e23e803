#pragma once

#include <string_view>

namespace velmar::text {

// Unicode's view of letters, for alphabets that are not written down letter by letter: a
// model built from a user's text finds its letters with these, and every alphabet folds the
// letters it does not hold with them. The tables come from scripts/make-unicode-letters.py,
// which also says which version of Unicode they hold.

// The Unicode version the tables hold ("14.0.0"), the same as normalization.h's.
std::string_view letters_unicode_version();

// Returns whether `c` is a letter (general category L) of any script.
bool is_letter(char32_t c);

// Returns a capital's small letter ('É' to 'é'); any other character as it is.
char32_t small_letter(char32_t c);

// Returns the letter `c` is written as when accents are dropped: its small letter's canonical
// decomposition without the marks ('É' to 'e', 'ё' to 'е', 'ά' to 'α'), the letter a Latin
// letter with a stroke or bar is named after ('ł' to 'l', 'ø' to 'o'), and a few more as
// cryptographers write them ('æ' to 'a', 'ß' to 's', 'ς' to 'σ'). A letter without accents
// gives its small letter, any other character itself.
char32_t folded_letter(char32_t c);

// Returns the capitals a classical cryptogram writes a Latin letter outside ASCII with: those
// of the letter without its accents ('é' as "E", 'ǿ' as "O", 'ệ' as "E"), of the letter its
// stroke or bar is on ('ł' as "L"), or of its ligature ('æ' as "AE", 'ß' as "SS", 'þ' as
// "TH", 'ǆ' as "DZ"). Empty for any other character, ASCII letters included. Its letters are
// those folded_letter folds to a to z, and the ligatures.
std::string_view classical_capitals(char32_t c);

}  // namespace velmar::text
