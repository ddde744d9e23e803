#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/key_diagnosis.h"

namespace velmar::toolkit {

// A key as given (--key) and as read, in the notation given (--notation) or else the one
// recognised.
struct KeyArgument {
    std::u16string text;
    analysis::KeyDiagnosis diagnosis;
};
KeyArgument read_key(std::u16string text, std::optional<analysis::Notation> notation,
                     analysis::Turn turn);

// Every fault of the key, joined by "; ".
std::string faults_text(const analysis::KeyDiagnosis& diagnosis);
// "the key cannot be read: ..." with every fault of a key that is not well formed.
std::string unreadable_key(const analysis::KeyDiagnosis& diagnosis);
// "the key is not a valid grille: ..." with every fault.
std::string invalid_grille(const analysis::KeyDiagnosis& diagnosis);

// The grille of a key that can be read, valid or not. Throws Refused for a key in bits
// of no board's length, and with every writing fault for any other key that is not well
// formed.
const analysis::Grille& readable_grille(const KeyArgument& key);
// The grille of a valid key: throws Refused as readable_grille does, and with every fault
// for a key that can be read but is no valid grille.
const analysis::Grille& valid_grille(const KeyArgument& key);

// Throws Refused unless a cryptogram of `length` characters is one or more whole
// blocks of `block` characters; the message names the cryptogram as the command line
// gives it (`cryptogram`: "the cryptogram", "--cryptogram") and says what takes the blocks
// (`reader`: "the key reads").
void check_whole_blocks(std::size_t length, std::size_t block, std::string_view cryptogram,
                        std::string_view reader);

// The messages of the command line's own arguments, which the window's name its fields.
std::string empty_key();         // "the key (--key) is empty"
std::string empty_cryptogram();  // "the cryptogram is empty"
// Refuses a text to encrypt that is empty or holds a character that needs two cells.
void check_source_text(std::u16string_view text);

}  // namespace velmar::toolkit
