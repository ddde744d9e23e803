#include "toolkit/encrypt.h"

#include <memory>

#include "analysis/classical_text.h"
#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "toolkit/key_reading.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

namespace {

// The grille size without --size, as the command line's help says.
constexpr int default_size = 5;

// The key's grille, checked in the command line's order; none without a key.
std::optional<analysis::Grille> key_grille(const EncryptRequest& request) {
    if (request.notation && !request.key)
        throw UsageError{"--notation reads the key of --key, which is missing."};
    if (!request.key) return std::nullopt;
    const KeyArgument key = read_key(*request.key, request.notation, request.convention.turn);
    // The key's size is known before its faults: a wrong --size is told first.
    if (request.size && key.diagnosis.size && *key.diagnosis.size != *request.size)
        throw UsageError{"--size " + std::to_string(*request.size) +
                         " does not match the key, which is of size " +
                         std::to_string(*key.diagnosis.size) + "."};
    if (!key.diagnosis.well_formed()) throw Refused{unreadable_key(key.diagnosis)};
    if (!key.diagnosis.valid()) throw Refused{invalid_grille(key.diagnosis)};
    return key.diagnosis.grille;
}

}  // namespace

void check_encrypt_options(const EncryptRequest& request) {
    key_grille(request);
}

Encryption encryption(const EncryptRequest& request) {
    const std::optional<analysis::Grille> key = key_grille(request);
    const auto random = request.seed ? std::make_unique<Mt19937Random>(*request.seed)
                                     : std::make_unique<Mt19937Random>();
    // Drawn as the window draws it, so that a seed gives the window's grille.
    const analysis::Grille grille =
        key ? *key : analysis::random_grille(request.size.value_or(default_size), *random);

    check_source_text(request.text);
    const std::u16string text =
        request.letters ? analysis::classical_letters(request.text) : request.text;
    if (text.empty())
        throw Refused{
            "--letters leaves nothing of the text: it holds no Latin, Cyrillic or Greek letter"};

    Encryption result{grille, *analysis::write_key(grille, analysis::Notation::bits), {}, {}};
    result.prepared_text = analysis::padded_text(text, grille, *random,
                                                 analysis::filler_alphabet(request.padding, text));
    result.cryptogram = analysis::encrypt(grille, request.convention, result.prepared_text);
    return result;
}

Json encryption_json(const Encryption& encryption) {
    return Json::object({{"size", encryption.grille.size().value_or(0)},
                         {"key", encryption.key},
                         {"cryptogram", encryption.cryptogram},
                         {"prepared_text", encryption.prepared_text}});
}

Json encrypt(const EncryptRequest& request) {
    return encryption_json(encryption(request));
}

}  // namespace velmar::toolkit
