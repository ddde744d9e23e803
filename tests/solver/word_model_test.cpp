// These tests check the word list: counting a corpus's words, the word file read back and
// refused when it is damaged, and cutting a letters-only text into words.

#include "solver/scoring/word_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "solver/scoring/data_file.h"

namespace velmar::solver {
namespace {

// Spelling an English word in capitals gives its letter indices.
std::string spelt(std::string_view word) {
    std::string out;
    for (char c : word)
        out.push_back(static_cast<char>(c - 'A'));
    return out;
}

std::vector<std::uint8_t> codes(std::string_view text) {
    std::vector<std::uint8_t> out;
    for (char c : text)
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<std::uint8_t>(c - 'A') : 26);
    return out;
}

double score(const WordModel& model, std::string_view text) {
    const auto c = codes(text);
    return model.segment_score(c.data(), static_cast<int>(c.size()));
}

TEST(WordCounter, FoldsCaseJoinsApostrophesAndKeepsTheCommonWords) {
    WordCounter counter(Language::english);
    counter.add_text(U"Don't stop; DON’T stop! the cat, the CAT, the 3rd cat's hat ''x");
    const WordCounts counts = counter.counts(2);
    EXPECT_EQ(counts.tokens, 13u);  // don't stop don't stop the cat the cat the rd cats hat x
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {
        {spelt("CAT"), 2}, {spelt("DONT"), 2}, {spelt("STOP"), 2}, {spelt("THE"), 3}};
    EXPECT_EQ(counts.words, expected);
    EXPECT_EQ(counter.counts(1).words.size(), 8u);  // with rd, cats, hat, x
}

TEST(WordFile, ReadsBackWhatItWrote) {
    WordCounter counter(Language::german);
    counter.add_text(U"Über die Straße, über die Brücke: Straßenbahn und Straße.");
    const WordCounts counts = counter.counts(1);
    const std::string file = encode_word_file(Language::german, counts);
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    const WordCounts back = decode_word_file(bytes, Language::german);
    EXPECT_EQ(back.tokens, counts.tokens);
    EXPECT_EQ(back.words, counts.words);
}

TEST(WordFile, DamagedFilesAreRefused) {
    WordCounter counter(Language::english);
    counter.add_text(U"the cat and the hat and the bat");
    const std::string good = encode_word_file(Language::english, counter.counts(1));
    struct Case {
        const char* what;
        std::string bytes;
        Language language;
        std::string message;
    };
    std::string foreign_letter = good;
    foreign_letter[foreign_letter.size() - 3] = 40;  // the last word's last letter
    std::string out_of_order =
        encode_word_file(Language::english, WordCounts{5, {{spelt("THE"), 2}, {spelt("CAT"), 3}}});
    // One word "a" seen 2^32 times of 2^33 tokens: more than a word's count holds.
    std::string huge_count =
        "VGLW\x01"
        "en";
    put_varint(huge_count, std::uint64_t{1} << 33);
    huge_count += std::string{1, 0, 1, 0};  // one word: no letters shared, one added, 'a'
    put_varint(huge_count, std::uint64_t{1} << 32);
    const Case cases[] = {
        {"another kind of file", "VGLM" + good.substr(4), Language::english, "not a word file"},
        {"a count beyond 32 bits", huge_count, Language::english, "malformed count"},
        {"another language", good, Language::russian, "not for the language «ru»"},
        {"cut short", good.substr(0, good.size() - 2), Language::english, "ends too early"},
        {"bytes after the end", good + "x", Language::english, "bytes after its end"},
        {"a letter outside the alphabet", foreign_letter, Language::english,
         "outside the alphabet"},
        {"words out of order", out_of_order, Language::english, "out of order"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        try {
            decode_word_file(bytes, c.language);
            ADD_FAILURE() << c.what << " was read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(WordModel, KnownWordsBeatTheSameLettersCutElsewhere) {
    WordCounter counter(Language::english);
    counter.add_text(U"there was an old man who lived by the sea and the man was old");
    const WordModel model(26, counter.counts(1));
    // The four turns of one grille read the same blocks in another order.
    const double right = score(model, "THEREWASANOLDMANWHOLIVEDBYTHESEA");
    EXPECT_GT(right, score(model, "EDBYTHESEATHEREWASANOLDMANWHOLIV"));
    EXPECT_GT(right, score(model, "ASANOLDMANWHOLIVEDBYTHESEATHEREW"));
    // The text may end inside a word, not begin inside one.
    EXPECT_GT(score(model, "THEREWASANOLDMANWHOLI"), score(model, "EREWASANOLDMANWHOLIVE"));
    // Words the corpus lacks still read, at a cost.
    EXPECT_GT(score(model, "THEOLDMANSAWAGULL"), -1e9);
    EXPECT_GT(score(model, "THEOLDMAN"), score(model, "THEGULLS"));
}

TEST(WordModel, OtherCharactersEndAWord) {
    WordCounter counter(Language::english);
    counter.add_text(U"the old man");
    const WordModel model(26, counter.counts(1));
    // "THEOLD" is no word: read across the digit it would have to be one.
    EXPECT_GT(score(model, "THE7OLD"), score(model, "TH7EOLD"));
    // The padding mark on a letter (the top bit) leaves it the letter it is.
    auto marked = codes("THEOLDMAN");
    for (auto& c : marked)
        c |= 0x80;
    EXPECT_DOUBLE_EQ(model.segment_score(marked.data(), static_cast<int>(marked.size())),
                     score(model, "THEOLDMAN"));
}

TEST(WordModel, EveryLanguagesWordFileLoads) {
    struct Case {
        Language language;
        std::size_t at_least;
    };
    for (const Case c : {Case{Language::english, 20000}, Case{Language::german, 30000},
                         Case{Language::russian, 30000}}) {
        const WordModel& model = word_model(c.language);
        EXPECT_GE(model.size(), c.at_least) << language_code(c.language);
        EXPECT_EQ(&model, &word_model(c.language));
    }
}

}  // namespace
}  // namespace velmar::solver
