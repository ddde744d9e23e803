// These tests check that the solver reads a whole message as people write one: capitals
// only, filled up at its end with padding of any usual kind, sometimes with a letter copied
// wrong, and that it tells how sure it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "solver/crack.h"
#include "solver/reading.h"
#include "solver/scoring/scorer.h"
#include "solver/scoring/word_model.h"

namespace velmar::solver {
namespace {

// 120 letters of two sentences, written for these tests; at N = 6 they fill 83 % of the board.
const std::u16string message =
    u"THENIGHTTRAINLEAVESATNINEBRINGTHELETTERSANDWAITBYTHENORTHGATEUNTILTHEGUARDHASGONEHOME"
    u"THENWALKTOTHEOLDMILLANDASKFORTHOMAS";

enum class Filler { uniform_nulls, frequent_nulls, repeated_x, window };

struct PaddingCase {
    const char* name;
    Filler filler;
};

// The message filled up to `length` with `filler`, drawn from `rng`.
std::u16string padded(Filler filler, std::size_t length, std::mt19937_64& rng) {
    // A draw from this string follows English letter frequencies closely enough.
    static const std::u16string frequent =
        u"EEEEEEEEEEEETTTTTTTTTAAAAAAAAOOOOOOOIIIIIIINNNNNNNSSSSSSHHHHHHRRRRRRDDDDLLLLUUUCCCMMMW"
        u"WFFGGYYPPBVKJXQZ";
    std::u16string text = message;
    while (text.size() < length) {
        switch (filler) {
            case Filler::uniform_nulls:
                text.push_back(static_cast<char16_t>(u'A' + rng() % 26));
                break;
            case Filler::frequent_nulls:
                text.push_back(frequent[rng() % frequent.size()]);
                break;
            case Filler::repeated_x:
                text.push_back(u'X');
                break;
            case Filler::window:
                text.push_back(padding_alphabet[rng() % padding_alphabet.size()]);
                break;
        }
    }
    return text;
}

class PaddingOfEveryKind : public testing::TestWithParam<PaddingCase> {};

TEST_P(PaddingOfEveryKind, EndsTheTextWhereTheMessageEnds) {
    const Scorer scorer(language_model(Language::english, Variant::letters), Language::english,
                        &language_model(Language::english, Variant::spaced),
                        &word_model(Language::english));
    std::mt19937_64 rng(7);
    for (int trial = 0; trial < 5; ++trial) {
        const auto codes = scorer.encode(padded(GetParam().filler, 144, rng));
        const TextScore s = scorer.reading_score(codes.data(), static_cast<int>(codes.size()));
        EXPECT_EQ(s.text_length, static_cast<int>(message.size())) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaddingOfEveryKind,
                         testing::Values(PaddingCase{"uniform_nulls", Filler::uniform_nulls},
                                         PaddingCase{"frequent_nulls", Filler::frequent_nulls},
                                         PaddingCase{"repeated_x", Filler::repeated_x},
                                         PaddingCase{"window", Filler::window}),
                         [](const auto& row) { return std::string(row.param.name); });

struct Cryptogram {
    std::string key;
    std::u16string text;
    std::u16string cryptogram;
};

Cryptogram encrypt(const std::u16string& text, int n, std::uint64_t seed) {
    const Reading reading(n, 1);
    std::mt19937_64 rng(seed);
    std::vector<std::uint8_t> holes(static_cast<std::size_t>(reading.groups()));
    for (auto& h : holes)
        h = static_cast<std::uint8_t>(rng() & 3);
    std::u16string cryptogram(text.size(), u' ');
    reading.write(holes, Convention{}, text.data(), cryptogram.data());
    return {reading.bits(holes), text, cryptogram};
}

CrackReport crack(const std::u16string& cryptogram, std::uint64_t seed) {
    CrackRequest request;
    request.cryptogram = cryptogram;
    request.size = 6;
    request.limits.threads = 2;
    request.limits.seed = seed;
    auto job = CrackJob::prepare(request);
    EXPECT_TRUE(std::holds_alternative<CrackJob>(job));
    return std::get<CrackJob>(job).run({});
}

TEST(WholeMessage, WithNullsIsReadToItsEndAndSure) {
    std::mt19937_64 rng(3);
    const Cryptogram c = encrypt(padded(Filler::uniform_nulls, 144, rng), 6, 21);
    const CrackReport report = crack(c.cryptogram, 1);
    EXPECT_EQ(report.key, c.key);
    EXPECT_EQ(report.text, c.text);
    EXPECT_EQ(report.text_length, static_cast<int>(message.size()));
    // Each start position of the key is a reading; the reported one comes first.
    ASSERT_EQ(report.alternatives.size(), 4U);
    EXPECT_EQ(report.alternatives.front().text, report.text);
    EXPECT_EQ(report.alternatives.front().convention, report.convention);
    for (std::size_t i = 1; i < report.alternatives.size(); ++i) {
        EXPECT_NE(report.alternatives[i].text, report.text);
        EXPECT_LT(report.alternatives[i].score, report.alternatives[i - 1].score);
    }
    // The confidence weighs the readings and the text's ends; the reading itself is sure.
    EXPECT_GT(report.reading_share, 0.9);
    EXPECT_GT(report.end_share, 0);
    EXPECT_TRUE(report.confirmed);
    EXPECT_DOUBLE_EQ(report.confidence, report.reading_share * report.end_share);
}

TEST(WholeMessage, ALetterCopiedWrongLeavesTheKey) {
    std::mt19937_64 rng(4);
    const Cryptogram c = encrypt(padded(Filler::uniform_nulls, 144, rng), 6, 22);
    std::u16string copied = c.cryptogram;
    // The letter at cell 50 is copied as the one after it in the alphabet.
    copied[50] = copied[50] == u'Z' ? u'A' : static_cast<char16_t>(copied[50] + 1);
    const CrackReport report = crack(copied, 2);
    EXPECT_EQ(report.key, c.key);
    // The text differs from the message in that letter only.
    int differing = 0;
    for (std::size_t i = 0; i < c.text.size(); ++i)
        differing += report.text[i] != c.text[i];
    EXPECT_EQ(differing, 1);
}

// A cryptogram's letters tell its language: Spanish ones leave Italian and Portuguese in doubt,
// so those are probed too and Spanish reads best; Cyrillic ones leave Russian alone.
TEST(WholeMessage, InALanguageToldFromItsLetters) {
    struct Case {
        const char* code;
        std::u16string text;  // 93 to 107 letters, the rest of 144 nulls
        bool in_doubt;
    };
    const Case cases[] = {
        {"es",
         u"ELVIEJOPESCADORSALIOALAMANECERCONSUBARCAYVOLVIOPORLATARDECONUNPEZTANGRANDEQUETODOEL"
         u"PUEBLOVINOAVERLOALMUELLE",
         true},
        {"ru",
         u"СТАРИКСИДЕЛУОКНАИСМОТРЕЛНАДОРОГУПОКОТОРОЙВЕСНОЙУХОДИЛИСОЛДАТЫАОСЕНЬЮВОЗВРАЩАЛИСЬ"
         u"НЕМНОГИЕИЗНИХ",
         false},
    };
    for (const Case& c : cases) {
        std::mt19937_64 rng(5);
        std::u16string text = c.text;
        const std::u16string_view letters = c.code == std::string("ru")
                                                ? u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                                : u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        while (text.size() < 144)
            text.push_back(letters[rng() % letters.size()]);
        const Cryptogram e = encrypt(text, 6, 8);
        CrackRequest request;
        request.cryptogram = e.cryptogram;
        request.size = 6;
        request.limits.threads = 2;
        request.limits.seed = 1;
        auto job = CrackJob::prepare(request);
        ASSERT_TRUE(std::holds_alternative<CrackJob>(job)) << c.code;
        const Language language = *language_from_code(c.code);
        const std::vector<Language> probed = std::get<CrackJob>(job).languages();
        EXPECT_EQ(probed.size() > 1, c.in_doubt) << c.code;
        EXPECT_NE(std::find(probed.begin(), probed.end(), language), probed.end()) << c.code;
        const CrackReport report = std::get<CrackJob>(job).run({});
        EXPECT_EQ(report.language, language) << c.code;
        EXPECT_EQ(report.key, e.key) << c.code;
        ASSERT_FALSE(report.languages.empty());
        EXPECT_EQ(report.languages.front().language, language) << c.code;
    }
}

}  // namespace
}  // namespace velmar::solver
