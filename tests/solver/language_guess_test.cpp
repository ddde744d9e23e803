// These tests check the language guess: real sentences in classical capitals get their own
// language first, a script no candidate can write rules that candidate out, and the scores
// are a posterior.

#include "solver/language_guess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/classical_text.h"

namespace velmar::solver {
namespace {

// A sentence of held-out text (never trained on) and the code of its language.
struct Row {
    const char* name;
    std::u16string_view sentence;
    std::string_view language;
};

// Returns the sentence as a classical cryptogram writes it: capitals only.
std::u16string capitals(std::u16string_view sentence) {
    return analysis::classical_letters(sentence);
}

Language language(std::string_view code) {
    return language_from_code(code).value();
}

// The first five are in English, German and Russian; the rest bring the other languages.
// Between Spanish, Italian, Portuguese and French a hundred letters are often too few
// (language_bench), so those sentences run to 110 and more.
const Row rows[] = {
    {"english article",
     u"Don't position your studs before you insert your windows in "
     u"conventional construction; that way you may pay more to shim the window "
     u"into place than you paid for the window.",
     "en"},
    {"english report",
     u"The introduction of one-shot polyether foam systems, aided by the "
     u"development of new catalysts, helped to alleviate some of the problems of "
     u"closed molding.",
     "en"},
    {"german fortune",
     u"Ein Idealist ist ein Mann, der aus der Tatsache, daß die Rose besser riecht "
     u"als der Kohl, darauf schließt, eine Suppe aus Rosen müsse auch besser "
     u"schmecken.",
     "de"},
    {"german fortune with umlauts",
     u"Eines der traurigsten Dinge im Leben ist, daß ein Mensch viele gute Taten tun muß, um zu "
     u"beweisen, daß er tüchtig ist.",
     "de"},
    {"russian fortune",
     u"Чтобы поступать справедливо, нужно знать очень немного, но чтобы с "
     u"полным основанием творить несправедливость, нужно основательно изучить "
     u"право.",
     "ru"},
    {"french handbook",
     u"Mais dans la plupart des cas, il s'agit avant tout de prévention en "
     u"formant les utilisateurs afin qu'ils puissent mieux éviter les risques.",
     "fr"},
    {"spanish saying",
     u"Hay gente que pasa su vida haciendo cosas que detesta para conseguir "
     u"dinero que no necesita y comprar cosas que no quiere para impresionar a "
     u"gente que odia.",
     "es"},
    {"italian fortune",
     u"Signore, Lei può benissimo fare a meno dei nostri prodotti che - lo "
     u"riconosco - sono anche più costosi di quelli che abitualmente acquista "
     u"per il suo negozio.",
     "it"},
    {"portuguese saying",
     u"Não interrompa uma pessoa que lhe conta uma história que você já sabe. "
     u"Uma história nunca é contada duas vezes da mesma maneira e é sempre bom "
     u"ter mais uma versão.",
     "pt"},
    {"polish fortune",
     u"Kapitan wyjeżdżał służbowo więc wzywa do siebie kaprala i mówi: - "
     u"Obywatelu kapralu, muszę wyjechać służbowo i nie będę mógł przeprowadzić "
     u"cotygodniowej pogadanki z żołnierzami.",
     "pl"},
};

const Language three[] = {Language::english, Language::german, Language::russian};

TEST(LanguageGuess, EnglishGermanAndRussianGetTheirLanguageFirst) {
    for (const Row& row : std::span(rows).first(5)) {
        SCOPED_TRACE(row.name);
        const auto guesses = guess_languages(capitals(row.sentence), three);
        ASSERT_FALSE(guesses.empty());
        EXPECT_EQ(guesses[0].language, language(row.language));
        // Written as the language writes its letters, accents and all, the guess is the same.
        EXPECT_EQ(guess_languages(row.sentence, three)[0].language, language(row.language));
    }
}

TEST(LanguageGuess, EveryLanguageGetsItsOwnFirstAmongAll) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto guesses = guess_languages(capitals(row.sentence), all_languages());
        ASSERT_FALSE(guesses.empty());
        EXPECT_EQ(guesses[0].language, language(row.language));
    }
}

TEST(LanguageGuess, ScoresArePosteriorsLikeliestFirst) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto guesses = guess_languages(capitals(row.sentence), all_languages());
        double total = 0;
        for (std::size_t i = 0; i < guesses.size(); ++i) {
            EXPECT_GE(guesses[i].score, 0.0);
            if (i > 0) {
                EXPECT_LE(guesses[i].score, guesses[i - 1].score);
            }
            total += guesses[i].score;
        }
        EXPECT_NEAR(total, 1.0, 1e-9);
    }
}

TEST(LanguageGuess, AScriptRulesOutTheLanguagesThatCannotWriteIt) {
    const std::u16string russian = capitals(rows[4].sentence);
    const std::u16string english = capitals(rows[0].sentence);
    // Cyrillic letters leave Russian alone among every language.
    const auto from_russian = guess_languages(russian, all_languages());
    ASSERT_EQ(from_russian.size(), 1u);
    EXPECT_EQ(from_russian[0].language, Language::russian);
    EXPECT_DOUBLE_EQ(from_russian[0].score, 1.0);
    // And Latin letters leave every language but Russian.
    const auto from_english = guess_languages(english, all_languages());
    EXPECT_EQ(from_english.size(), all_languages().size() - 1);
    for (const LanguageGuess& guess : from_english)
        EXPECT_NE(guess.language, Language::russian);
    // One Latin letter in Russian text rules Russian out too, but only where some candidate
    // could write it.
    const Language latin_and_cyrillic[] = {Language::english, Language::russian};
    EXPECT_TRUE(guess_languages(russian + u"Q", latin_and_cyrillic).empty());
    EXPECT_EQ(guess_languages(russian + u"Q", std::span(three).last(1)).size(), 1u);
    EXPECT_TRUE(guess_languages(russian, std::span(three).first(2)).empty());
    // The window's filler pads a text of any script, so it rules nobody out.
    const auto from_window = guess_languages(russian + u"qz7kw0m", latin_and_cyrillic);
    ASSERT_FALSE(from_window.empty());
    EXPECT_EQ(from_window[0].language, Language::russian);
}

TEST(LanguageGuess, CharactersOfNoCandidateCountForNobody) {
    const std::u16string english = capitals(rows[1].sentence);
    const auto plain = guess_languages(english, three);
    // Digits, punctuation and Greek letters (no candidate's) change nothing; a space would,
    // as a word gap.
    const auto marked = guess_languages(english + u"1961,(42)!ΑΒΓ", three);
    ASSERT_EQ(marked.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(marked[i].language, plain[i].language);
        EXPECT_DOUBLE_EQ(marked[i].score, plain[i].score);
    }
}

TEST(LanguageGuess, NoLetterOfAnyCandidateGivesNoGuess) {
    EXPECT_TRUE(guess_languages(u"", three).empty());
    EXPECT_TRUE(guess_languages(u"1961 -- 42, 7!", three).empty());
    EXPECT_TRUE(guess_languages(u"ΑΒΓΔΕ ΖΗΘ", three).empty());
    EXPECT_TRUE(guess_languages(capitals(rows[0].sentence), {}).empty());
}

// The window's filler pads a text of any script, but a text of filler alone is not written
// in a language none of whose letters it holds: Latin capitals are never guessed Russian.
TEST(LanguageGuess, ALanguageWithoutOneOfItsLettersInTheTextIsNotGuessed) {
    for (const std::u16string_view text : {u"A", u"ABCD", u"XXXXXXXXXXXXXXXX"}) {
        const auto guesses = guess_languages(text, all_languages());
        ASSERT_FALSE(guesses.empty());
        for (const LanguageGuess& guess : guesses)
            EXPECT_NE(guess.language, Language::russian) << text.size() << " letters";
    }
}

TEST(LanguageGuess, WordGapsAreEvidence) {
    // A spaced cryptogram is read with the spaced model, letters and word gaps alike.
    for (const Row& row : std::span(rows).first(5)) {
        SCOPED_TRACE(row.name);
        std::u16string spaced;
        for (const char16_t c : row.sentence) {
            const std::u16string letters = capitals(std::u16string_view(&c, 1));
            if (c == u' ')
                spaced.push_back(u'_');
            else
                spaced += letters;
        }
        const auto with_gaps = guess_languages(spaced, three);
        ASSERT_FALSE(with_gaps.empty());
        EXPECT_EQ(with_gaps[0].language, language(row.language));
    }
}

TEST(LanguageGuess, ATailOfXIsReadAsPadding) {
    // A short message filled up to its board with 'X' still reads as its language: the
    // padding takes the 'X's that the language would find far too many, which uniform nulls
    // alone cannot (the Spanish and the Italian sentences are then taken for others).
    for (const Row& row : std::span(rows).subspan(5)) {
        SCOPED_TRACE(row.name);
        const std::u16string padded = capitals(row.sentence) + std::u16string(60, u'X');
        EXPECT_EQ(guess_languages(padded, all_languages())[0].language, language(row.language));
    }
}

}  // namespace
}  // namespace velmar::solver
