#include "toolkit/decrypt.h"

#include "analysis/permutation.h"
#include "toolkit/key_reading.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

Decryption decryption(const DecryptRequest& request) {
    const KeyArgument key = read_key(request.key, request.notation, request.convention.turn);
    if (key.text.empty()) throw Refused{empty_key()};
    if (request.cryptogram.empty()) throw Refused{empty_cryptogram()};

    const analysis::Grille& grille = readable_grille(key);
    check_whole_blocks(request.cryptogram.size(), static_cast<std::size_t>(grille.cell_count()),
                       "the cryptogram", "the key reads");
    Decryption result{grille.size().value_or(0), key.text, request.cryptogram,
                      analysis::decrypt(grille, request.convention, request.cryptogram),
                      std::nullopt};
    if (!key.diagnosis.valid()) result.warning = invalid_grille(key.diagnosis);
    return result;
}

Json decryption_json(const Decryption& decryption) {
    return Json::object({{"size", decryption.size},
                         {"key", decryption.key},
                         {"cryptogram", decryption.cryptogram},
                         {"text", decryption.text}});
}

Json decrypt(const DecryptRequest& request) {
    return decryption_json(decryption(request));
}

}  // namespace velmar::toolkit
