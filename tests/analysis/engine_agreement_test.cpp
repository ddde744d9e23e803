// The reading table gives exactly what the window's animated runs give, for
// every size and many seeds: grilles the construction draws, and keys of any
// kind, with mistakes or with characters other than '0' and '1'.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/permutation.h"
#include "engine/decryption.h"
#include "engine/encryption.h"
#include "engine/grille.h"
#include "engine/grille_cipher.h"
#include "engine/headless_controls.h"

namespace velmar::analysis {
namespace {

constexpr int seeds_per_size = 12;

std::u16string random_text(std::mt19937& random, std::size_t length) {
    std::uniform_int_distribution<int> letter(0x21, 0x7E);
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char16_t>(letter(random));
    return text;
}

// The cells that the window's decryption opens: every character but '1' covers.
Grille grille_of_window_key(int n, std::u16string_view key) {
    Grille grille = Grille::of_size(n);
    for (std::size_t k = 0; k < key.size(); ++k)
        grille.set_hole(static_cast<int>(k), key[k] == u'1');
    return grille;
}

std::u16string engine_decryption(std::u16string_view key, std::u16string_view cryptogram) {
    HeadlessControls controls(2, 100);
    controls.set_text(Field::key, key);
    controls.set_text(Field::cryptogram, cryptogram);
    EXPECT_TRUE(decrypt_cryptogram(controls));
    return controls.text(Field::source);
}

TEST(EngineAgreement, EncryptionRunsOfEverySize) {
    std::mt19937 texts(1);
    for (int n = 2; n <= 15; ++n) {
        const auto cells = static_cast<std::size_t>(4 * n * n);
        for (int seed = 0; seed < seeds_per_size; ++seed) {
            SCOPED_TRACE("n=" + std::to_string(n) + " seed=" + std::to_string(seed));
            const std::u16string source =
                random_text(texts, std::uniform_int_distribution<std::size_t>(1, cells)(texts));
            HeadlessControls controls(n, 100);
            controls.set_text(Field::source, source);
            Mt19937Random engine_random(static_cast<std::uint64_t>(seed));
            GrilleCipher cipher(&engine_random);
            std::u16string prepared;
            ASSERT_TRUE(cipher.encrypt(controls, &prepared));
            const std::u16string key = controls.text(Field::key);
            const std::u16string cryptogram = controls.text(Field::cryptogram);

            // The same draws give the same grille and the same padding.
            Mt19937Random random(static_cast<std::uint64_t>(seed));
            const Grille grille = random_grille(n, random);
            ASSERT_EQ(grille, grille_of_window_key(n, key));
            EXPECT_EQ(padded_text(source, grille, random), prepared);

            EXPECT_EQ(encrypt(grille, {}, prepared), cryptogram);
            EXPECT_EQ(decrypt(grille, {}, cryptogram), prepared);
        }
    }
}

TEST(EngineAgreement, DecryptionOfAnyKeyOfEverySize) {
    std::mt19937 random(2);
    for (int n = 1; n <= 15; ++n) {
        const auto cells = static_cast<std::size_t>(4 * n * n);
        for (int trial = 0; trial < seeds_per_size; ++trial) {
            SCOPED_TRACE("n=" + std::to_string(n) + " trial=" + std::to_string(trial));
            // From almost no holes to almost all, now and then another character.
            const double density = std::uniform_real_distribution<double>(0.0, 1.0)(random);
            std::u16string key;
            for (std::size_t k = 0; k < cells; ++k) {
                const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random);
                key += draw < 0.03 ? u'x' : (draw < density ? u'1' : u'0');
            }
            const std::u16string cryptogram = random_text(random, cells);
            EXPECT_EQ(decrypt(grille_of_window_key(n, key), {}, cryptogram),
                      engine_decryption(key, cryptogram));
        }
    }
}

}  // namespace
}  // namespace velmar::analysis
