#include "text/unicode_letters.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/normalization.h"

namespace velmar::text {
namespace {

TEST(ClassicalCapitals, WritesEachLatinLetterAsTheCapitalsOfItsLetters) {
    struct Row {
        char32_t letter;
        std::string_view capitals;
    };
    const Row rows[] = {
        {U'\u00e9', "E"},
        {U'\u00c5', "A"},
        {U'\u0142', "L"},
        {U'\u00f8', "O"},
        {U'\u00df', "SS"},
        {U'\u1e9e', "SS"},
        {U'\u00e6', "AE"},
        {U'\u0152', "OE"},
        {U'\u00fe', "TH"},
        {U'\u0133', "IJ"},
        {U'\u01c5', "DZ"},
        {U'\u0149', "N"},
        // Letters whose fold is another letter outside ASCII: followed to its capitals.
        {U'\u01ff', "O"},   // ǿ, o with stroke and acute
        {U'\u01e3', "AE"},  // ǣ
        // Vietnamese, in Latin Extended Additional.
        {U'\u1ec7', "E"},
        {U'\u1edd', "O"},
        {U'\u01b0', "U"},
        {U'\u0111', "D"},
        // No Latin letter outside ASCII: nothing.
        {U'a', ""},
        {U'Z', ""},
        {U'\u0436', ""},
        {U'\u03b1', ""},
        {U'\u0301', ""},
        {U'\u1d00', ""},  // LATIN LETTER SMALL CAPITAL A: no letter of a to z
    };
    for (const Row& row : rows)
        EXPECT_EQ(classical_capitals(row.letter), row.capitals) << std::hex << unsigned(row.letter);
}

// The letter tables and the normalisation's come from one version of Unicode, so that a letter
// NFC composes is one the letter tables know.
TEST(UnicodeLetters, HoldTheVersionOfTheNormalization) {
    EXPECT_EQ(letters_unicode_version(), normalization_unicode_version());
}

TEST(FoldedLetter, DropsAccentsAndCase) {
    EXPECT_EQ(folded_letter(U'\u00c9'), U'e');
    EXPECT_EQ(folded_letter(U'\u0451'), U'\u0435');
    EXPECT_EQ(folded_letter(U'\u0142'), U'l');
    EXPECT_EQ(folded_letter(U'\u03c2'), U'\u03c3');
    EXPECT_EQ(folded_letter(U'\u1ec7'), U'e');
    EXPECT_EQ(folded_letter(U'7'), U'7');
    EXPECT_TRUE(is_letter(U'\u1ec7'));
    EXPECT_FALSE(is_letter(U'\u0301'));
    EXPECT_EQ(small_letter(U'\u1ec6'), U'\u1ec7');
}

}  // namespace
}  // namespace velmar::text
