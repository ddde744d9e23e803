/*
 * Reads the key argument and turns its faults into the messages of the command line. read_key only
 * pairs the text with its diagnosis; readable_grille and valid_grille then decide whether the key
 * may be used and throw Refused if not. The other checks cover the length of a cryptogram and the
 * text to encrypt.
 */
#include "toolkit/key_reading.h"

#include <algorithm>

#include "toolkit/refusal.h"

namespace velmar::toolkit {

KeyArgument read_key(std::u16string text, std::optional<analysis::Notation> notation,
                     analysis::Turn turn) {
    KeyArgument key{std::move(text), {}};
    // Diagnoses key.text and not `text`, which has been moved from.
    key.diagnosis = analysis::diagnose_key(key.text, notation, turn);
    return key;
}

// Two faults A and B give "A; B"; a key without faults gives an empty string.
std::string faults_text(const analysis::KeyDiagnosis& diagnosis) {
    std::string text;
    for (const std::string& fault : analysis::key_faults(diagnosis))
        text += (text.empty() ? "" : "; ") + fault;
    return text;
}

std::string unreadable_key(const analysis::KeyDiagnosis& diagnosis) {
    std::string text;
    for (const std::string& fault : analysis::writing_faults(diagnosis))
        text += (text.empty() ? "" : "; ") + fault;
    return "the key cannot be read: " + text;
}

std::string invalid_grille(const analysis::KeyDiagnosis& diagnosis) {
    return "the key is not a valid grille: " + faults_text(diagnosis);
}

// The grille returned belongs to `key` and must not outlive it. The length of a key in bits is
// tested before well_formed, so that it gets the message with the possible lengths and not the
// list of writing faults.
const analysis::Grille& readable_grille(const KeyArgument& key) {
    const analysis::KeyDiagnosis& diagnosis = key.diagnosis;
    // A key of characters no notation uses is said to be that, whatever its length.
    if (!diagnosis.side && diagnosis.notation == analysis::Notation::bits &&
        diagnosis.strange_characters.empty())
        throw Refused{"the key (--key) has " + std::to_string(key.text.size()) +
                      " characters; a key in bits has S\u00B2 characters: 4, 9, 16, ... or 900"};
    if (!diagnosis.well_formed()) throw Refused{unreadable_key(diagnosis)};
    return *diagnosis.grille;
}

const analysis::Grille& valid_grille(const KeyArgument& key) {
    const analysis::Grille& grille = readable_grille(key);
    if (!key.diagnosis.valid()) throw Refused{invalid_grille(key.diagnosis)};
    return grille;
}

// `block` must not be 0, as the length is divided by it. With blocks of 100, a length of 60 is
// told "at least 100 characters", and 250 is told "whole blocks of 100 characters: 100, 200, 300,
// ...".
void check_whole_blocks(std::size_t length, std::size_t block, std::string_view cryptogram,
                        std::string_view reader) {
    const std::string has = std::string(cryptogram) + " has " + std::to_string(length) +
                            " characters; " + std::string(reader);
    if (length < block) throw Refused{has + " at least " + std::to_string(block) + " characters"};
    if (length % block != 0)
        throw Refused{has + " whole blocks of " + std::to_string(block) +
                      " characters: " + std::to_string(block) + ", " + std::to_string(2 * block) +
                      ", " + std::to_string(3 * block) + ", ..."};
}

std::string empty_key() {
    return "the key (--key) is empty";
}

std::string empty_cryptogram() {
    return "the cryptogram is empty";
}

void check_source_text(std::u16string_view text) {
    if (text.empty()) throw Refused{"the text is empty"};
    // D800 to DFFF are the surrogates, so a character above U+FFFF is caught by either half.
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0xD800 && c < 0xE000; }))
        throw Refused{
            "the text holds emoji or other characters that need two cells of the "
            "grille; leave them out"};
}

}  // namespace velmar::toolkit
