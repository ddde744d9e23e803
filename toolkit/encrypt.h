#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/conventions.h"
#include "analysis/filler.h"
#include "analysis/key_notation.h"
#include "analysis/turning_grille.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// What `velmar-grille-cli encrypt` is asked, its options read and checked.
struct EncryptRequest {
    std::u16string text;                                  // TEXT, or standard input
    std::optional<int> size;                              // --size (without a key, 5 if none)
    std::optional<std::u16string> key;                    // --key; none draws a new grille
    std::optional<analysis::Notation> notation;           // --notation, which needs a key
    analysis::Convention convention;                      // --turn, --start, --reverse
    bool letters = false;                                 // --letters
    analysis::Filler padding = analysis::Filler::window;  // --padding
    std::optional<std::uint64_t> seed;                    // --seed; none draws at random
    std::optional<int> side = {};                         // --side, which --size must agree with
    bool centre_cut = true;                               // not --no-centre
    std::optional<analysis::Centre> centre = {};          // --centre (a digits key's decides)
};

// The grille used, its key in bits, the text as written (padding included) and its cryptogram.
struct Encryption {
    analysis::Grille grille;
    std::u16string key;
    std::u16string prepared_text;
    std::u16string cryptogram;
    analysis::Centre centre = analysis::Centre::first;  // how a cut-out centre is read
};

// The checks of the request that need no text, in the command line's order: a notation without
// a key and a size the key does not have (UsageError), then a key that cannot be read or is no
// valid grille (Refused). The command line makes them before it reads standard input.
void check_encrypt_options(const EncryptRequest& request);
// The text through the grille of the key, or of a grille drawn from the seed as the window
// draws it, the padding drawn after it from the same seed. Throws as check_encrypt_options
// does, then Refused for a text that is empty, needs two cells for a character, or keeps no
// letter with `letters`.
Encryption encryption(const EncryptRequest& request);
// {size, side, centre, key, cryptogram, prepared_text}
Json encryption_json(const Encryption& encryption);
// encrypt --json: encryption_json(encryption(request)).
Json encrypt(const EncryptRequest& request);

}  // namespace velmar::toolkit
