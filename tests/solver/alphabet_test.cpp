// These tests pin the alphabets: which characters are letters of a language and at which
// index, which are word gaps, and the language codes.

#include "solver/alphabet.h"

#include <gtest/gtest.h>

#include <set>

namespace velmar::solver {
namespace {

constexpr int not_a_letter = -1;
constexpr int gap = -2;

int index_of(Language language, char32_t c) {
    const Symbol symbol = Alphabet(language).classify(c);
    switch (symbol.kind) {
        case Symbol::Kind::letter:
            return symbol.letter;
        case Symbol::Kind::gap:
            return gap;
        case Symbol::Kind::other:
            break;
    }
    return not_a_letter;
}

TEST(Alphabet, ClassifiesLettersCasesAndNeighbours) {
    struct Case {
        Language language;
        char32_t c;
        int expected;
    };
    const Case cases[] = {
        {Language::english, U'a', 0},
        {Language::english, U'Z', 25},
        {Language::english, U'`', not_a_letter},
        {Language::english, U'{', not_a_letter},
        {Language::english, U'@', not_a_letter},
        {Language::english, U'[', not_a_letter},
        {Language::english, U'ä', 0},
        {Language::english, U'É', 4},
        {Language::english, U'ç', 2},
        {Language::english, U'Ñ', 13},
        {Language::english, U'ł', 11},
        {Language::english, U'Ø', 14},
        {Language::english, U'\u0301', not_a_letter},
        {Language::english, U'ß', 18},
        {Language::english, U'ж', not_a_letter},
        {Language::english, U' ', gap},
        {Language::english, U'_', gap},
        {Language::english, U'\t', not_a_letter},
        {Language::german, U'z', 25},
        {Language::german, U'A', 0},
        {Language::german, U'ä', 26},
        {Language::german, U'Ä', 26},
        {Language::german, U'ö', 27},
        {Language::german, U'Ö', 27},
        {Language::german, U'ü', 28},
        {Language::german, U'Ü', 28},
        {Language::german, U'ß', 29},
        {Language::german, U'ẞ', 29},
        {Language::german, U'é', 4},
        {Language::german, U'_', gap},
        {Language::russian, U'а', 0},
        {Language::russian, U'я', 31},
        {Language::russian, U'А', 0},
        {Language::russian, U'Я', 31},
        {Language::russian, U'е', 5},
        {Language::russian, U'ё', 5},
        {Language::russian, U'Ё', 5},
        {Language::russian, U'a', not_a_letter},
        {Language::russian, U'ä', not_a_letter},
        {Language::russian, U'Ѐ', 5},
        {Language::russian, U'й', 9},
        {Language::russian, U'Й', 9},
        {Language::russian, U'і', not_a_letter},
        {Language::russian, U'Ω', not_a_letter},
        {Language::russian, U' ', gap},
    };
    for (const Case& c : cases)
        EXPECT_EQ(index_of(c.language, c.c), c.expected)
            << language_code(c.language) << " U+" << std::hex << static_cast<unsigned>(c.c);
}

TEST(Alphabet, EveryIndexBelowTheCountIsALetterAndNoneAbove) {
    for (const Language language : all_languages()) {
        const Alphabet alphabet(language);
        std::set<int> indices;
        for (char32_t c = 0; c < 0x20000; ++c) {
            const Symbol symbol = alphabet.classify(c);
            if (symbol.kind == Symbol::Kind::letter) indices.insert(symbol.letter);
        }
        ASSERT_FALSE(indices.empty()) << language_code(language);
        EXPECT_EQ(static_cast<int>(indices.size()), alphabet.letter_count())
            << language_code(language);
        EXPECT_EQ(*indices.rbegin(), alphabet.letter_count() - 1) << language_code(language);
        EXPECT_EQ(alphabet.gap_index(), alphabet.letter_count());
    }
    EXPECT_EQ(Alphabet(Language::english).letter_count(), 26);
    EXPECT_EQ(Alphabet(Language::german).letter_count(), 30);
    EXPECT_EQ(Alphabet(Language::russian).letter_count(), 32);
}

TEST(Alphabet, LanguageCodesGoBothWaysAndOthersAreRefused) {
    for (const Language language : all_languages())
        EXPECT_EQ(language_from_code(language_code(language)), language);
    EXPECT_EQ(language_code(Language::german), "de");
    for (const char* code : {"", "nl", "EN", "en ", "e"})
        EXPECT_FALSE(language_from_code(code)) << '"' << code << '"';
}

TEST(Alphabet, AddingALanguageAgainGivesTheOneAddedBefore) {
    // More times than a process holds languages (256): each build of a model adds its
    // language, and building the same one again must not use up the process's languages.
    const Language first = add_language("again", U"abc", {});
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(add_language("again", U"abc", {}), first) << i;
    EXPECT_EQ(language_letters(first), U"abc");
    // Another name, alphabet or file is another language.
    const Language renamed = add_language("again-2", U"abc", {});
    const Language other_letters = add_language("again", U"abd", {});
    const Language from_file = add_language("again", U"abc", "/models/again.vlu");
    EXPECT_EQ((std::set{first, renamed, other_letters, from_file}.size()), 4u);
    EXPECT_EQ(language_code(renamed), "again-2");
    EXPECT_EQ(Alphabet(other_letters).classify(U'D').letter, 2);
    EXPECT_EQ(language_file(from_file), "/models/again.vlu");
}

}  // namespace
}  // namespace velmar::solver
