#pragma once

#include <memory>
#include <string>

#include "engine/board.h"
#include "engine/controls.h"
#include "engine/grille.h"
#include "engine/random_source.h"

namespace velmar {

// The cipher's own state from one run to the next: the hidden board the
// encryption fills, the draws of the last construction and the random source
// they come from. A window or a command holds one and runs it on its controls.
class GrilleCipher {
public:
    // Without a random source the cipher makes its own, seeded from
    // std::random_device; a given one must outlive the cipher.
    explicit GrilleCipher(RandomSource* random = nullptr);

    // The Encrypt run on the controls; see encrypt_source_text.
    [[nodiscard]] bool encrypt(Controls& controls, std::u16string* prepared = nullptr);
    // The Decrypt run on the controls; see decrypt_cryptogram.
    [[nodiscard]] bool decrypt(Controls& controls);

    // The hidden board, 1 x 1 until the first encryption; never shown.
    Board& result_block() { return result_block_; }
    RandomSource& random() { return random_; }

private:
    std::unique_ptr<RandomSource> own_random_;
    RandomSource& random_;
    ChosenNumbers chosen_numbers_{};
    Board result_block_{1, 1};
};

}  // namespace velmar
