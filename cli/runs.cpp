#include "runs.h"

#include <memory>
#include <stdexcept>

#include "commands.h"
#include "decryption.h"
#include "encryption.h"
#include "grille.h"
#include "headless_controls.h"
#include "random_source.h"

namespace velmar::cli {

namespace {

constexpr int full_speed = 100;

// Headless controls never ask a run to stop, so a stopped run is a fault.
void expect_finished(bool finished) {
    if (!finished) throw std::logic_error("a run on headless controls stopped before its end");
}

}  // namespace

std::variant<Encryption, Refusal> encrypt(std::u16string_view source, int size,
                                          std::optional<std::uint64_t> seed) {
    // Built at its size, so the source is never cut to the size's limit before
    // the command checks it.
    HeadlessControls controls(size, full_speed);
    controls.set_text(Field::source, source);
    if (auto warning = encryption_refusal(controls)) return Refusal{std::move(*warning)};

    const auto random =
        seed ? std::make_unique<Mt19937Random>(*seed) : std::make_unique<Mt19937Random>();
    ChosenNumbers chosen{};
    std::u16string prepared;
    expect_finished(encrypt_source_text(controls, *random, chosen, &prepared));
    return Encryption{controls.table_width(), controls.text(Field::key),
                      controls.text(Field::cryptogram), std::move(prepared)};
}

std::variant<Decryption, Refusal> decrypt(std::u16string_view key, std::u16string_view cryptogram) {
    HeadlessControls controls(HeadlessControls::smallest_width, full_speed);
    controls.set_text(Field::key, key);
    controls.set_text(Field::cryptogram, cryptogram);
    if (auto warning = decryption_refusal(controls)) return Refusal{std::move(*warning)};
    expect_finished(decrypt_cryptogram(controls));
    // The size the key gives, 1 for a key of 4 characters; the controls' size
    // setting holds it to 2..15.
    return Decryption{grille_size_for_key(key.size()), std::u16string(key),
                      std::u16string(cryptogram), controls.text(Field::source)};
}

}  // namespace velmar::cli
