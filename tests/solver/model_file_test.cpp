// These tests check a language built from a user's own text: the alphabet found in the text
// or given, the model file written and read back, its refusals, and the language it gives
// to the solver's models.

#include "solver/scoring/model_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "solver/scoring/language_builder.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/scorer.h"
#include "solver/scoring/word_model.h"

namespace velmar::solver {
namespace {

// A running text of `words` words drawn from a small vocabulary, which gives every count a
// model needs while the test stays independent of any corpus.
std::u32string running_text(const std::vector<std::u32string>& vocabulary, int words,
                            unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> pick(0, vocabulary.size() - 1);
    std::u32string text;
    for (int i = 0; i < words; ++i) {
        text += vocabulary[pick(rng)];
        text += (i % 12 == 11) ? U".\n" : U" ";
    }
    return text;
}

const std::vector<std::u32string> greek_words{
    U"και", U"το",      U"της",     U"είναι",    U"στην",  U"από",   U"για",   U"που",  U"με",
    U"τον", U"θάλασσα", U"ουρανός", U"άνθρωπος", U"ημέρα", U"νύχτα", U"λόγος", U"πόλη", U"σπίτι"};

std::u32string greek_text() {
    return running_text(greek_words, 20'000, 7);
}

BuiltModel built(const std::vector<std::u32string>& texts,
                 std::optional<std::u32string> alphabet = std::nullopt,
                 const std::string& name = "greek") {
    auto result = build_model(name, texts, std::move(alphabet));
    if (const auto* problem = std::get_if<std::string>(&result)) ADD_FAILURE() << *problem;
    return std::get<BuiltModel>(std::move(result));
}

std::vector<std::uint8_t> bytes_of(const std::string& file) {
    return {file.begin(), file.end()};
}

TEST(LanguageBuilder, FindsTheTextsLettersWithoutAccentsAndLeavesOutStrayOnes) {
    std::u32string text = greek_text();
    text += U" Zürich ";  // a few Latin letters in a Greek text, far below one in 10,000
    const std::u32string letters = alphabet_of({text});
    // ά, έ, ή, ί, ό, ύ fold to their plain letters and ς to σ; no Latin letter joins.
    EXPECT_EQ(letters, U"αγεηθικλμνοπρστυχω");
    EXPECT_EQ(alphabet_of({U"AAAA bbbb É"}), U"abe");
}

TEST(LanguageBuilder, AnAlphabetGivenKeepsItsLettersApartAndFoldsTheRest) {
    const auto letters = alphabet_from(U"ABCDEFGHIJKLMNOPQRSTUVWXYZ, ÄÖÜ");
    ASSERT_TRUE(std::holds_alternative<std::u32string>(letters));
    EXPECT_EQ(std::get<std::u32string>(letters), U"abcdefghijklmnopqrstuvwxyzäöü");
    const std::vector<std::u32string> words{U"über", U"straße", U"bäume", U"café", U"öl",
                                            U"haus", U"die",    U"und",   U"der",  U"ein"};
    const BuiltModel model =
        built({running_text(words, 20'000, 3)}, std::get<std::u32string>(letters), "deutsch");
    const ModelFile file = decode_model_file(bytes_of(model.bytes));
    EXPECT_EQ(file.letters, U"abcdefghijklmnopqrstuvwxyzäöü");
    // 'ü' is a letter of its own (index 28) and 'é' folds to 'e'; 'ß' folds to 's'.
    const Language language = add_language("deutsch-test", file.letters, {});
    const Alphabet alphabet(language);
    EXPECT_EQ(alphabet.classify(U'Ü').letter, 28);
    EXPECT_EQ(alphabet.classify(U'é').letter, 4);
    EXPECT_EQ(alphabet.classify(U'ß').letter, 18);

    // Letters typed with their accents as separate marks are the same letters.
    EXPECT_EQ(alphabet_from(U"ABCDEFGHIJKLMNOPQRSTUVWXYZ, A\u0308O\u0308U\u0308"), letters);
    EXPECT_EQ(std::get<std::u32string>(alphabet_from(U"e\u0301")), U"\u00e9");
    for (const char32_t* bad : {U"ab1", U"abA", U"a-b"})
        EXPECT_TRUE(std::holds_alternative<std::string>(alphabet_from(bad)))
            << "accepted an alphabet it should refuse";
}

TEST(ModelFile, ReadsBackWhatTheBuilderWroteAndGivesAWorkingLanguage) {
    const BuiltModel model = built({greek_text()});
    EXPECT_GE(model.letter_count, least_model_letters);
    const ModelFile file = decode_model_file(bytes_of(model.bytes));
    EXPECT_EQ(file.name, "greek");
    EXPECT_EQ(file.letters, model.letters);
    EXPECT_EQ(file.words.words.size(), model.words);
    EXPECT_EQ(file.words.words.size(), greek_words.size());

    const auto path = std::filesystem::path(testing::TempDir()) / "greek.vlu";
    {
        std::ofstream out(path, std::ios::binary);
        out << model.bytes;
    }
    const Language language = load_language_file(path);
    EXPECT_EQ(load_language_file(path), language);  // the same file, the same language
    EXPECT_EQ(language_code(language), "greek");
    EXPECT_EQ(language_file(language), std::filesystem::weakly_canonical(path));
    EXPECT_EQ(Alphabet(language).letter_count(), static_cast<int>(model.letters.size()));

    // The unigrams read before the model is built are the model's own.
    const std::vector<double> shares = unigram_shares(language, Variant::letters);
    const NgramModel& letters_model = language_model(language, Variant::letters);
    ASSERT_EQ(shares.size(), model.letters.size());
    for (std::size_t s = 0; s < shares.size(); ++s)
        EXPECT_EQ(shares[s], std::pow(10.0, letters_model.log_probability(1, s))) << s;
    EXPECT_EQ(unigram_shares(language, Variant::letters), shares);

    // The model reads its language above the same letters scrambled.
    const Scorer scorer(letters_model, language, &language_model(language, Variant::spaced),
                        &word_model(language));
    const std::u16string text = u"ΗΘΑΛΑΣΣΑΚΑΙΟΟΥΡΑΝΟΣΕΙΝΑΙΣΤΗΝΠΟΛΗ";
    std::u16string scrambled = text;
    std::mt19937 rng(1);
    std::shuffle(scrambled.begin(), scrambled.end(), rng);
    const auto score = [&](const std::u16string& t) {
        const auto codes = scorer.encode(t);
        return scorer.language_score(codes.data(), static_cast<int>(codes.size()));
    };
    EXPECT_GT(score(text), score(scrambled) + 10);
}

TEST(LanguageBuilder, LeavesOutRunsOfLettersTooLongForTheWordList) {
    // A run of 300 letters with no word before it to share them: the word list cannot spell
    // it, and a model that kept it could not be read back.
    const std::u32string text = std::u32string(300, U'α') + U" " + greek_text();
    const BuiltModel model = built({text});
    ModelFile file;
    ASSERT_NO_THROW(file = decode_model_file(bytes_of(model.bytes)));
    EXPECT_EQ(file.words.words.size(), greek_words.size());
    EXPECT_EQ(model.words, greek_words.size());
}

TEST(LanguageBuilder, RefusesWhatCannotGiveAModel) {
    struct Case {
        const char* what;
        std::string name;
        std::u32string text;
        const char* message_part;
    };
    const Case cases[] = {
        {"too little text", "small", running_text(greek_words, 500, 1), "at least 50,000"},
        {"no letters", "digits", U"1234 5678 90 .,;", "no letters"},
        {"a built-in code", "fr", greek_text(), "built-in"},
        {"a name with a space", "my model", greek_text(), "name"},
        {"an empty name", "", greek_text(), "name"},
    };
    for (const Case& c : cases) {
        const auto result = build_model(c.name, {c.text}, std::nullopt);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
        EXPECT_NE(std::get<std::string>(result).find(c.message_part), std::string::npos)
            << c.what << ": " << std::get<std::string>(result);
    }
}

TEST(ModelFile, DamagedOrForeignFilesAreRefusedWithAMessage) {
    const std::string good = built({greek_text()}).bytes;
    std::string wrong_letter = good;
    wrong_letter[6 + 5 + 1] = '1';  // the first letter of the alphabet: a digit
    std::string table_file = good;
    table_file[3] = 'M';  // a language table's magic word
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"a table file", table_file},
        {"truncated", good.substr(0, good.size() / 2)},
        {"a byte after the end", good + '\0'},
        {"an unknown version", good.substr(0, 4) + '\x02' + good.substr(5)},
        {"a letter that is no letter", wrong_letter},
    };
    for (const auto& [what, file] : cases)
        EXPECT_THROW(decode_model_file(bytes_of(file)), std::runtime_error) << what;
    EXPECT_THROW(load_language_file("/nonexistent/model.vlu"), std::runtime_error);
}

}  // namespace
}  // namespace velmar::solver
