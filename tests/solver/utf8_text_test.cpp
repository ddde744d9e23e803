// UTF-16 to UTF-8 for the solver's messages and the command line's output.

#include "solver/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmar::solver {
namespace {

TEST(EncodeUtf8, EachSequenceLengthAndSurrogates) {
    struct Row {
        const char* name;
        std::u16string text;
        std::string utf8;
    };
    const Row rows[] = {
        {"ASCII", u"Az_9", "Az_9"},
        {"two bytes", u"\u00e9\u044f", "\xC3\xA9\xD1\x8F"},
        {"three bytes", u"\u20ac\uffff", "\xE2\x82\xAC\xEF\xBF\xBF"},
        // U+1F600, held as the pair D83D DE00: one 4-byte sequence, not two of 3 bytes.
        {"emoji", u"a\U0001F600b",
         "a\xF0\x9F\x98\x80"
         "b"},
        {"last code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"high half alone", std::u16string{u'a', char16_t{0xD83D}, u'b'},
         "a\xEF\xBF\xBD"
         "b"},
        {"low half alone", std::u16string{char16_t{0xDE00}}, "\xEF\xBF\xBD"},
        {"high half at the end", std::u16string{u'a', char16_t{0xD83D}}, "a\xEF\xBF\xBD"},
        {"halves the wrong way round", std::u16string{char16_t{0xDE00}, char16_t{0xD83D}},
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(encode_utf8(row.text), row.utf8) << row.name;
}

TEST(CharacterAt, TakesBothHalvesOfAPairAndOneUnitOtherwise) {
    const std::u16string text = std::u16string(u"a\U0001F600") + char16_t{0xD83D} + u"b" +
                                char16_t{0xDE00} + char16_t{0xD83D};
    EXPECT_EQ(character_at(text, 0), u"a");
    EXPECT_EQ(character_at(text, 1), u"\U0001F600");
    EXPECT_EQ(character_at(text, 2), std::u16string(1, char16_t{0xDE00}));  // the pair's low half
    EXPECT_EQ(character_at(text, 3), std::u16string(1, char16_t{0xD83D}));  // followed by 'b'
    EXPECT_EQ(character_at(text, 5), std::u16string(1, char16_t{0xDE00}));  // low before high
    EXPECT_EQ(character_at(text, 6), std::u16string(1, char16_t{0xD83D}));  // at the end
}

TEST(EncodeUtf8, DecodesBackToTheSameCodePoints) {
    const std::u16string text = u"Gr\u00fc\u00dfe \u043c\u0438\u0440 \U0001F600\U00010348!";
    EXPECT_EQ(decode_utf8(encode_utf8(text)),
              U"Gr\u00fc\u00dfe \u043c\u0438\u0440 \U0001F600\U00010348!");
}

}  // namespace
}  // namespace velmar::solver
