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

#include "solver/portable_math.h"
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
        EXPECT_EQ(shares[s], portable::pow10(letters_model.log_probability(1, s))) << s;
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

// Every model the builder returns is one the reader takes back: a run of letters longer than
// a word can be is left out of the words, and a text that then has no word is refused.
TEST(LanguageBuilder, EveryModelBuiltReadsBack) {
    const std::u32string greek = greek_text();
    const std::u32string han = [] {
        std::u32string text;  // a script without spaces, a full stop after 300 characters
        for (char32_t i = 0; i < 60'000; ++i) {
            text += static_cast<char32_t>(U'一' + (i * 7919) % 40);
            if (i % 300 == 299) text += U'。';
        }
        return text;
    }();
    struct Case {
        const char* what;
        std::u32string text;
        std::optional<std::u32string> alphabet;
        std::size_t words;  // 0: refused
    };
    const Case cases[] = {
        {"a word of 255 letters", greek + U" " + std::u32string(255, U'α'), std::nullopt,
         greek_words.size() + 1},
        {"a token of 256 letters", greek + U" " + std::u32string(256, U'α'), std::nullopt,
         greek_words.size()},
        {"a token of 300,000 letters", greek + U" " + std::u32string(300'000, U'α') + U" και",
         std::nullopt, greek_words.size()},
        {"one run of 100,000 letters", std::u32string(100'000, U'a'), std::nullopt, 0},
        {"a script without spaces", han, han.substr(0, 40), 0},
    };
    for (const Case& c : cases) {
        const auto result = build_model("tokens", {c.text}, c.alphabet);
        if (c.words == 0) {
            ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.what;
            EXPECT_NE(std::get<std::string>(result).find("no word of 1 to 255 letters"),
                      std::string::npos)
                << c.what << ": " << std::get<std::string>(result);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<BuiltModel>(result))
            << c.what << ": " << std::get<std::string>(result);
        const BuiltModel& model = std::get<BuiltModel>(result);
        EXPECT_EQ(model.words, c.words) << c.what;
        const ModelFile file = decode_model_file(bytes_of(model.bytes));
        EXPECT_EQ(file.words.words.size(), c.words) << c.what;
    }
}

// UTF-8 texts are decoded a piece at a time; the pieces cut no character and no word, so
// that the model is the one of the text decoded whole.
TEST(LanguageBuilder, TextsReadAsUtf8GiveTheSameModel) {
    const std::u32string first = greek_text();  // about 150,000 bytes, two in a letter
    const std::u32string second = U"λόγος " + greek_text();
    const auto utf8 = [](const std::u32string& text) {
        std::string out;
        for (const char32_t c : text) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return out;
    };
    const std::string a = utf8(first);
    const std::string b = utf8(second);
    ASSERT_GT(a.size(), std::size_t{1} << 17);
    const auto decoded = build_model("greek", {first, second}, std::nullopt);
    const auto pieces = build_model("greek", std::vector<std::string_view>{a, b}, std::nullopt);
    ASSERT_TRUE(std::holds_alternative<BuiltModel>(decoded));
    ASSERT_TRUE(std::holds_alternative<BuiltModel>(pieces));
    EXPECT_EQ(std::get<BuiltModel>(pieces).bytes, std::get<BuiltModel>(decoded).bytes);
}

// The counter keeps at most most_counted_words different words: past them the rarest go, and
// a frequent word stays with its count.
TEST(WordCounter, KeepsABoundedNumberOfWords) {
    const Language language = add_language("counted", U"abcdefghijklmnopqrstuvwxyz", {});
    WordCounter counter(language);
    std::u32string text;
    for (std::size_t i = 0; i <= most_counted_words; ++i) {
        // A different word for each i: its digits in base 26, written as letters.
        for (std::size_t n = i + 26; n > 0; n /= 26)
            text += static_cast<char32_t>(U'a' + n % 26);
        text += U' ';
        if (i % 1000 == 0) text += U"often ";
    }
    counter.add_text(text);
    const WordCounts counts = counter.counts(1);
    EXPECT_LE(counts.words.size(), most_counted_words / 2);
    const auto often = std::find_if(counts.words.begin(), counts.words.end(),
                                    [&](const auto& w) { return w.second > 1000; });
    ASSERT_NE(often, counts.words.end());
    EXPECT_EQ(often->second, most_counted_words / 1000 + 1);
    EXPECT_EQ(counts.tokens, most_counted_words + 1 + most_counted_words / 1000 + 1);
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
