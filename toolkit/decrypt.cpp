/*
 * Reads a cryptogram back through the grille of a key. decrypt passes the request to decryption,
 * which checks it, throws Refused when a check fails and fills a Decryption; decryption_json then
 * turns that into JSON. The warning about an invalid grille stays in the struct and does not reach
 * the JSON.
 */
#include "toolkit/decrypt.h"

#include "analysis/permutation.h"
#include "toolkit/board_options.h"
#include "toolkit/key_reading.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

Decryption decryption(const DecryptRequest& request) {
    const KeyArgument key = read_key(request.key, request.notation, request.convention.turn);
    if (key.text.empty()) throw Refused{empty_key()};
    if (request.cryptogram.empty()) throw Refused{empty_cryptogram()};

    check_key_side(key.diagnosis, request.side);
    // A reference into `key`, which must therefore live as long as the grille is used.
    const analysis::Grille& grille = readable_grille(key);
    analysis::Convention convention = request.convention;
    // Set before centre_json and analysis::decrypt, so that the centre reported is the one the
    // text was read with.
    convention.centre = centre_rule(key.diagnosis, request.centre);
    check_whole_blocks(request.cryptogram.size(), static_cast<std::size_t>(grille.cell_count()),
                       "the cryptogram", "the key reads");
    Decryption result{grille.size().value_or(0),
                      grille.side(),
                      centre_json(grille, convention.centre),
                      key.text,
                      request.cryptogram,
                      analysis::decrypt(grille, convention, request.cryptogram),
                      std::nullopt};
    if (!key.diagnosis.valid()) result.warning = invalid_grille(key.diagnosis);
    return result;
}

// A size of 0, an odd side, is written as null. Json sorts the keys: centre, cryptogram, key,
// side, size, text.
Json decryption_json(const Decryption& decryption) {
    return Json::object({{"size", decryption.size == 0 ? Json() : Json(decryption.size)},
                         {"side", decryption.side},
                         {"centre", decryption.centre},
                         {"key", decryption.key},
                         {"cryptogram", decryption.cryptogram},
                         {"text", decryption.text}});
}

Json decrypt(const DecryptRequest& request) {
    return decryption_json(decryption(request));
}

}  // namespace velmar::toolkit
