#pragma once

#include <optional>
#include <string>

#include "analysis/conventions.h"
#include "analysis/key_notation.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// What `velmar-grille-cli decrypt` is asked, its options read and checked.
struct DecryptRequest {
    std::u16string key;                           // --key
    std::optional<analysis::Notation> notation;   // --notation
    analysis::Convention convention;              // --turn, --start, --reverse
    std::u16string cryptogram;                    // CRYPTOGRAM, or standard input
    std::optional<int> side = {};                 // --side: the key must be of this side
    std::optional<analysis::Centre> centre = {};  // --centre (a digits key's decides)
};

// Every whole block read through the grille of the key. A key that can be read but is no valid
// grille is read as it stands, as the window reads it, with `warning` saying so.
struct Decryption {
    int size = 0;  // 0 on a board of odd side
    int side = 0;
    Json centre;  // as centre_json gives it
    std::u16string key;
    std::u16string cryptogram;
    std::u16string text;
    std::optional<std::string> warning;  // "the key is not a valid grille: ..."
};

// Throws Refused for an empty key, an empty cryptogram, a key that cannot be read and a
// cryptogram that is not whole blocks of the key's board, in that order.
Decryption decryption(const DecryptRequest& request);
// {size, side, centre, key, cryptogram, text}
Json decryption_json(const Decryption& decryption);
// decrypt --json: decryption_json(decryption(request)).
Json decrypt(const DecryptRequest& request);

}  // namespace velmar::toolkit
