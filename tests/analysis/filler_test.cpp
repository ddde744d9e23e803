#include "analysis/filler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "analysis/permutation.h"
#include "engine/padding.h"
#include "tests/cli/row_name.h"

namespace velmar::analysis {
namespace {

// The capitals from `first` to `last` by code point, written out of the code points
// rather than typed, so that a look-alike letter of another script cannot slip in.
std::u16string capitals(char16_t first, char16_t last, char16_t left_out = 0) {
    std::u16string letters;
    for (char16_t c = first; c <= last; ++c)
        if (c != left_out) letters.push_back(c);
    return letters;
}

const std::u16string latin = capitals(u'A', u'Z');
const std::u16string cyrillic = capitals(0x0410, 0x042F);       // А..Я, no Ё
const std::u16string greek = capitals(0x0391, 0x03A9, 0x03A2);  // Α..Ω, no code point at 03A2

struct Alphabet {
    const char* name;
    std::u16string text;
    std::u16string nulls;
    std::u16string x;
};

class FillerAlphabet : public testing::TestWithParam<Alphabet> {};

TEST_P(FillerAlphabet, FollowsTheScriptOfMostLetters) {
    const Alphabet& row = GetParam();
    EXPECT_EQ(filler_alphabet(Filler::nulls, row.text), row.nulls);
    EXPECT_EQ(filler_alphabet(Filler::x, row.text), row.x);
    EXPECT_EQ(filler_alphabet(Filler::window, row.text), padding_alphabet);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FillerAlphabet,
    testing::Values(
        Alphabet{"latin", u"Meet me at noon", latin, u"X"},
        Alphabet{"latin_by_its_folded_accents", u"Ça été déjà vu, ψ", latin, u"X"},
        Alphabet{"cyrillic", u"Съешь ещё этих булок", cyrillic, u"\u0425"},
        Alphabet{"cyrillic_of_other_alphabets", u"Їжак і ґанок", cyrillic, u"\u0425"},
        Alphabet{"greek", u"Καλημέρα, κόσμε", greek, u"\u03A7"},
        Alphabet{"mostly_cyrillic_with_a_latin_name", u"Привет, Bob", cyrillic, u"\u0425"},
        Alphabet{"mostly_latin_with_a_greek_word", u"the word λόγος means", latin, u"X"},
        Alphabet{"a_tie_is_latin", u"ab вг", latin, u"X"},
        Alphabet{"no_letters_is_latin", u"42 -- ?! \u4e2d", latin, u"X"}),
    cli_test::RowName());

// 899 draws from 32 letters would miss one of them with a chance of about 10^-11: every
// null appears, and nothing else does.
TEST(PaddedText, NullsDrawEveryLetterOfTheAlphabetAndNoOther) {
    Mt19937Random random(5);
    const std::u16string text =
        padded_text(u"я", Grille::of_size(15), random, filler_alphabet(Filler::nulls, u"я"));
    ASSERT_EQ(text.size(), 900u);
    EXPECT_EQ(text.front(), u'я');
    const std::set<char16_t> drawn(text.begin() + 1, text.end());
    EXPECT_EQ(drawn, std::set<char16_t>(cyrillic.begin(), cyrillic.end()));
}

TEST(PaddedText, XRepeatsOneLetterUpToTheWholeBlocks) {
    Mt19937Random random(5);
    const std::u16string source = u"ΚΑΛΗΜΕΡΑ ΚΟΣΜΕ ΚΑΙ ΚΑΛΗΝΥΧΤΑ";  // 28, two blocks of 16
    EXPECT_EQ(padded_text(source, Grille::of_size(2), random, filler_alphabet(Filler::x, source)),
              u"ΚΑΛΗΜΕΡΑ_ΚΟΣΜΕ_ΚΑΙ_ΚΑΛΗΝΥΧΤΑ" + std::u16string(4, u'\u03A7'));
}

}  // namespace
}  // namespace velmar::analysis
