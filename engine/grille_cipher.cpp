/*
 * Binds the encryption and decryption runs to state kept between them.
 */
#include "engine/grille_cipher.h"

#include "engine/decryption.h"
#include "engine/encryption.h"

namespace velmar {

// own_random_ is declared before random_, so it exists when the reference binds to it.
GrilleCipher::GrilleCipher(RandomSource* random)
    : own_random_(random ? nullptr : std::make_unique<Mt19937Random>()),
      random_(random ? *random : *own_random_) {}

bool GrilleCipher::encrypt(Controls& controls, std::u16string* prepared) {
    return encrypt_source_text(controls, random_, chosen_numbers_, result_block_, prepared);
}

bool GrilleCipher::decrypt(Controls& controls) {
    return decrypt_cryptogram(controls);
}

}  // namespace velmar
