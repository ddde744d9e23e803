#include "toolkit/encrypt.h"

#include <memory>

#include "analysis/candidate_boards.h"
#include "analysis/classical_text.h"
#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "toolkit/board_options.h"
#include "toolkit/key_reading.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

namespace {

// The grille size without --size, as the command line's help says.
constexpr int default_size = 5;

// The key's grille and the rule of its centre, checked in the command line's order; no grille
// without a key.
struct KeyGrille {
    std::optional<analysis::Grille> grille;
    analysis::Centre centre = analysis::Centre::first;
};

KeyGrille key_grille(const EncryptRequest& request) {
    if (request.notation && !request.key)
        throw UsageError{"--notation reads the key of --key, which is missing."};
    const std::optional<int> side = side_of_options(request.size, request.side);
    if (!request.key) return {std::nullopt, request.centre.value_or(analysis::Centre::first)};
    if (!request.centre_cut)
        throw UsageError{
            "--no-centre draws a new grille; the key of --key says by its centre "
            "whether that is cut out."};
    const KeyArgument key = read_key(*request.key, request.notation, request.convention.turn);
    // The key's board is known before its faults: a wrong --size or --side is told first.
    if (side && key.diagnosis.side && *key.diagnosis.side != *side) {
        const bool by_size = request.size.has_value();
        throw UsageError{(by_size ? "--size " + std::to_string(*request.size)
                                  : "--side " + std::to_string(*side)) +
                         " does not match the key, which is of " +
                         (by_size || key.diagnosis.size
                              ? analysis::board_name(*key.diagnosis.side)
                              : "side " + std::to_string(*key.diagnosis.side)) +
                         "."};
    }
    if (!key.diagnosis.well_formed()) throw Refused{unreadable_key(key.diagnosis)};
    if (!key.diagnosis.valid()) throw Refused{invalid_grille(key.diagnosis)};
    return {key.diagnosis.grille, centre_rule(key.diagnosis, request.centre)};
}

}  // namespace

void check_encrypt_options(const EncryptRequest& request) {
    key_grille(request);
}

Encryption encryption(const EncryptRequest& request) {
    const KeyGrille key = key_grille(request);
    const auto random = request.seed ? std::make_unique<Mt19937Random>(*request.seed)
                                     : std::make_unique<Mt19937Random>();
    // An even grille is drawn as the window draws it, so that a seed gives the window's grille.
    const analysis::Grille grille =
        key.grille ? *key.grille
                   : analysis::random_grille_of_side(
                         side_of_options(request.size, request.side).value_or(2 * default_size),
                         *random, request.centre_cut);
    analysis::Convention convention = request.convention;
    convention.centre = key.centre;

    check_source_text(request.text);
    const std::u16string text =
        request.letters ? analysis::classical_letters(request.text) : request.text;
    if (text.empty())
        throw Refused{
            "--letters leaves nothing of the text: it holds no Latin, Cyrillic or Greek letter"};

    Encryption result{
        grille, *analysis::write_key(grille, analysis::Notation::bits), {}, {}, key.centre};
    const std::u16string_view filler = analysis::filler_alphabet(request.padding, text);
    result.prepared_text = analysis::padded_text(text, grille, *random, filler);
    // The nulls of a centre that is not cut out, one a block, drawn after the padding.
    const std::size_t blocks =
        result.prepared_text.size() / static_cast<std::size_t>(grille.text_cell_count());
    const std::u16string unread = analysis::unread_cells_fill(grille, blocks, *random, filler);
    result.cryptogram = analysis::encrypt(grille, convention, result.prepared_text, unread);
    return result;
}

Json encryption_json(const Encryption& encryption) {
    return Json::object({{"size", size_json(encryption.grille)},
                         {"side", encryption.grille.side()},
                         {"centre", centre_json(encryption.grille, encryption.centre)},
                         {"key", encryption.key},
                         {"cryptogram", encryption.cryptogram},
                         {"prepared_text", encryption.prepared_text}});
}

Json encrypt(const EncryptRequest& request) {
    return encryption_json(encryption(request));
}

}  // namespace velmar::toolkit
