// These tests check that language beats its own letters shuffled, that the padding finder
// puts the end of the text where the window's filler begins, and that the start-position
// score tells the turns apart.

#include "solver/scoring/scorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solver/scoring/objective.h"

namespace velmar::solver {
namespace {

const std::u16string sentence =
    u"When_the_evening_came_the_children_went_home_across_the_fields_and_the_old_";

Scorer scorer_for(std::u16string_view cryptogram, Language language = Language::english) {
    return Scorer(language_model(language, variant_for(language, cryptogram)), language);
}

TEST(Scorer, ChoosesTheModelByTheCryptogramsGaps) {
    EXPECT_TRUE(scorer_for(u"ABC_DEF").spaced());
    EXPECT_TRUE(scorer_for(u"ABC DEF").spaced());
    EXPECT_FALSE(scorer_for(u"ABCDEF").spaced());
}

TEST(Scorer, LanguageBeatsItsOwnLettersShuffled) {
    struct Case {
        Language language;
        std::u16string text;
    };
    const Case cases[] = {
        {Language::english, u"THEQUICKBROWNFOXJUMPSOVERTHELAZYDOGWHILETHECATSLEEPS"},
        {Language::german, u"DER_SCHNELLE_BRAUNE_FUCHS_SPRINGT_ÜBER_DEN_FAULEN_HUND"},
        {Language::russian, u"СЪЕШЬ_ЖЕ_ЕЩЁ_ЭТИХ_МЯГКИХ_ФРАНЦУЗСКИХ_БУЛОК_ДА_ВЫПЕЙ_ЧАЮ"},
    };
    std::mt19937_64 rng(5);
    for (const auto& c : cases) {
        const Scorer scorer = scorer_for(c.text, c.language);
        std::u16string shuffled = c.text;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        EXPECT_GT(scorer.score(scorer.encode(c.text)).value,
                  scorer.score(scorer.encode(shuffled)).value + 10)
            << language_code(c.language);
    }
}

TEST(Scorer, PaddingFinderFindsWhereTheTextEnds) {
    std::mt19937_64 rng(11);
    for (const std::size_t padding : {std::size_t{0}, std::size_t{8}, std::size_t{30}}) {
        for (int trial = 0; trial < 5; ++trial) {
            std::u16string text = sentence;
            for (std::size_t i = 0; i < padding; ++i)
                text.push_back(padding_alphabet[rng() % padding_alphabet.size()]);
            const Scorer scorer = scorer_for(text);
            const TextScore s = scorer.score(scorer.encode(text));
            // The sentence ends in '_', which no padding character is; a filler character
            // or two right after it may read as the start of a word, never more.
            const int end = static_cast<int>(sentence.size());
            if (padding == 0) {
                EXPECT_EQ(s.text_length, end);
            }
            EXPECT_GE(s.text_length, end) << padding;
            EXPECT_LE(s.text_length, end + 2) << padding;
        }
    }
}

TEST(Scorer, TextInThePaddingsLettersIsNotTakenForPadding) {
    // Lower-case English ends the text; every letter of it could be padding.
    const std::u16string text = u"Meet_me_at_the_old_bridge_after_dark_and_bring_the_letters";
    const Scorer scorer = scorer_for(text);
    EXPECT_EQ(scorer.score(scorer.encode(text)).text_length, static_cast<int>(text.size()));
}

TEST(Scorer, PaddingStaysInTheLastBlock) {
    // Random letters read worse as language than as nulls, so unbounded padding would take
    // nearly all of them; on a board of two blocks it may take less than one.
    std::mt19937_64 rng(23);
    std::u16string letters;
    for (int i = 0; i < 72; ++i)
        letters.push_back(static_cast<char16_t>(u'A' + rng() % 26));
    const Scorer scorer = scorer_for(letters);
    const std::vector<Code> codes = scorer.encode(letters);
    ASSERT_LT(scorer.score(codes).text_length, 36) << "the fixture no longer shows the bound";
    const Problem problem{Reading(3, 2), &scorer, codes, {}};
    const std::vector<std::uint8_t> holes(9, 0);
    for (const auto use : {Objective::Use::judging, Objective::Use::searching}) {
        Objective objective(problem, {}, use);
        EXPECT_GT(objective.score(holes).text_length, 36);
        EXPECT_GT(objective.reading_score(holes).text_length, 36);
    }
}

TEST(Scorer, WordsPutBackBetweenLettersFavourTheRightOrder) {
    const NgramModel& words = language_model(Language::english, Variant::spaced);
    const Scorer scorer(language_model(Language::english, Variant::letters), Language::english,
                        &words);
    const auto right = scorer.encode(u"THEREWASANOLDMANWHOLIVEDBYTHESEA");
    const auto turned = scorer.encode(u"WHOLIVEDBYTHESEATHEREWASANOLDMAN");
    const auto scrambled = scorer.encode(u"EDBYTHESEATHEREWASANOLDMANWHOLIV");
    const int n = static_cast<int>(right.size());
    EXPECT_GT(scorer.gapless_score(right.data(), n), scorer.gapless_score(scrambled.data(), n));
    EXPECT_NE(scorer.gapless_score(right.data(), n), 0.0);
    EXPECT_NE(scorer.gapless_score(turned.data(), n), 0.0);
    // The spaced text needs no gaps put back.
    const Scorer spaced = scorer_for(sentence);
    const auto codes = spaced.encode(sentence);
    EXPECT_EQ(spaced.gapless_score(codes.data(), static_cast<int>(codes.size())), 0.0);
}

TEST(Scorer, WordsTellTheTurnsApartWhereGapsPutBackAloneDoNot) {
    // A held-out Brown passage of 400 letters, as the four turns of its grille read it: the
    // same four blocks of 100 in another order. Putting the gaps back alone prefers the
    // order that starts with the third block.
    const std::u16string passage =
        u"INSTEADOFTHEUSUALSTRAGGLINGPRIVETHEDGESANDPATCHESOFBAREDIRTINMOSTSMALLTOWNSQUARESTHEBU"
        u"ILDINGWASHEMMEDINBYASEMITROPICALGROWTHOFCAMELLIASANDAZALEASANDASMOOTHLAWNTHEIMPROBABLY"
        u"BRIGHTGREENSHADEOFFLORISTSGRASSHEFIGUREDHISBESTBETWASACALLONTHESHERIFFACLERKINTHEOUTER"
        u"OFFICETOOKHIMINTOSHERIFFCARRUTHERSABIGPAUNCHYMANWITHTHICKWHITEHAIRANDAVOICEWITHASENATO"
        u"RIALRESONANCEWHICHSUGGESTEDHESHOULDBERUNNINGFORHIGHEROFF";
    ASSERT_EQ(passage.size(), 400u);
    const Language en = Language::english;
    const NgramModel& letters = language_model(en, Variant::letters);
    const NgramModel& spaced = language_model(en, Variant::spaced);
    const Scorer gaps_only(letters, en, &spaced);
    const Scorer with_words(letters, en, &spaced, &word_model(en));
    auto best_turn = [&](const Scorer& scorer) {
        const auto codes = scorer.encode(passage);
        int best = -1;
        double best_score = -1e300;
        for (int k = 0; k < 4; ++k) {
            std::vector<Code> turned(codes.begin() + 100 * k, codes.end());
            turned.insert(turned.end(), codes.begin(), codes.begin() + 100 * k);
            const double s = scorer.start_score(turned.data(), 400);
            if (s > best_score) {
                best_score = s;
                best = k;
            }
        }
        return best;
    };
    EXPECT_EQ(best_turn(gaps_only), 2);
    EXPECT_EQ(best_turn(with_words), 0);
}

}  // namespace
}  // namespace velmar::solver
