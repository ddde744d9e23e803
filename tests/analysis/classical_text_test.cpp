/*
 * Checks the reduction of running text to bare capitals, one row per kind of input, by comparing
 * the whole output string, so a letter lost, added or left unfolded fails its row.
 */
#include "analysis/classical_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/row_name.h"

namespace velmar::analysis {
namespace {

struct Fold {
    const char* name;
    std::u16string text;
    std::u16string letters;
};

class ClassicalLetters : public testing::TestWithParam<Fold> {};

TEST_P(ClassicalLetters, KeepsTheLettersInCapitals) {
    EXPECT_EQ(classical_letters(GetParam().text), GetParam().letters);
}

// The output can be longer than the letters put in: ß gives SS, Æ gives AE and Þ gives TH. Marks
// are not all dropped alike: ё becomes Е, but й and ї stay letters of their own. The Chinese
// character in the last row is dropped like a digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClassicalLetters,
    testing::Values(Fold{"spaces_digits_and_punctuation_go", u"Meet me at 10, by the \"old\" mill!",
                         u"MEETMEATBYTHEOLDMILL"},
                    Fold{"accents_fold", u"Ça été déjà vu à Málaga, señor Dvořák",
                         u"CAETEDEJAVUAMALAGASENORDVORAK"},
                    Fold{"umlauts_and_sharp_s", u"Größe über Äcker, STRAẞE",
                         u"GROSSEUBERACKERSTRASSE"},
                    Fold{"ligatures_and_stroked_letters", u"Æble, œuvre, Łódź, Øre, Þór",
                         u"AEBLEOEUVRELODZORETHOR"},
                    Fold{"cyrillic_keeps_its_letters", u"Съешь ещё этих мягких булок, й!",
                         u"СЪЕШЬЕЩЕЭТИХМЯГКИХБУЛОКЙ"},
                    Fold{"other_cyrillic_alphabets", u"Їжак і ґанок", u"ЇЖАКІҐАНОК"},
                    Fold{"greek_loses_its_tonos", u"Καλημέρα, κόσμε", u"ΚΑΛΗΜΕΡΑΚΟΣΜΕ"},
                    Fold{"no_letters", u" 42 -- ?! \u4e2d", u""}),
    cli_test::RowName());

}  // namespace
}  // namespace velmar::analysis
