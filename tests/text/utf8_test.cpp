// UTF-16 to UTF-8 for the solver's messages and the command line's output.

#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "text/utf16.h"

namespace velmar::text {
namespace {

// Half of a surrogate pair without its partner becomes EF BF BD, the UTF-8 form of U+FFFD, so the
// output is well-formed whatever the UTF-16 input holds.
TEST(EncodeUtf8, EachSequenceLengthAndSurrogates) {
    struct Row {
        const char* name;
        std::u16string text;
        std::string utf8;
    };
    // Where a letter such as b follows a hex escape, the literal is split in two: b is a hex digit
    // too, and the escape would otherwise swallow it.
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
    // The units by index: 0 is a, 1 and 2 are the emoji's pair, 3 is a lone high half, 4 is b, 5 a
    // lone low half, 6 a high half with nothing after it.
    const std::u16string text = std::u16string(u"a\U0001F600") + char16_t{0xD83D} + u"b" +
                                char16_t{0xDE00} + char16_t{0xD83D};
    EXPECT_EQ(character_at(text, 0), u"a");
    EXPECT_EQ(character_at(text, 1), u"\U0001F600");
    EXPECT_EQ(character_at(text, 2), std::u16string(1, char16_t{0xDE00}));  // the pair's low half
    EXPECT_EQ(character_at(text, 3), std::u16string(1, char16_t{0xD83D}));  // followed by 'b'
    EXPECT_EQ(character_at(text, 5), std::u16string(1, char16_t{0xDE00}));  // low before high
    EXPECT_EQ(character_at(text, 6), std::u16string(1, char16_t{0xD83D}));  // at the end
}

TEST(EncodeUtf8, DecodesBackToTheSameText) {
    const std::u16string text = u"Gr\u00fc\u00dfe \u043c\u0438\u0440 \U0001F600\U00010348!";
    // The text encodes to 24 bytes, so 99 can be no offset in it; finding it unchanged shows that
    // a successful decode leaves bad_byte alone.
    std::size_t bad_byte = 99;
    EXPECT_EQ(decode_utf8(encode_utf8(text), bad_byte), text);
    EXPECT_EQ(bad_byte, 99u);
    EXPECT_EQ(decode_utf8_replacing(encode_utf8(text)), code_points(text));
    EXPECT_EQ(encode_utf8(code_points(text)), encode_utf8(text));
}

// UTF-32 can carry the number DC00 although it is no character, so this overload has to replace it
// as well.
TEST(EncodeUtf8, WritesASurrogateCodePointAsTheReplacementCharacter) {
    EXPECT_EQ(encode_utf8(std::u32string{U'a', char32_t{0xDC00}}), "a\xEF\xBF\xBD");
}

// Every way a byte sequence fails to be UTF-8, and the byte the refusal names: the first of
// the sequence that is not well-formed.
TEST(DecodeUtf8, RefusesWhatIsNotUtf8AndNamesItsFirstByte) {
    struct Row {
        const char* name;
        std::string bytes;
        std::size_t bad_byte;
    };
    // The offset is where the broken sequence starts, not where decoding noticed: "\xE2(a" gives 0
    // although the byte at 1 is the wrong one. The overlong rows spell characters that have
    // shorter forms: C0 AF and E0 80 AF are both '/', F0 82 82 AC is U+20AC. ED A0 80 would be the
    // surrogate D800, and F4 90 80 80 would be 110000, one past the last code point.
    const Row rows[] = {
        {"continuation byte alone", "ab\x80", 2},
        {"lead byte cut at the end", "a\xC3", 1},
        {"three-byte sequence cut", "\xE2\x82", 0},
        {"lead byte before ASCII", "\xE2(a", 0},
        {"overlong two bytes", "\xC0\xAF", 0},
        {"overlong three bytes", "x\xE0\x80\xAF", 1},
        {"overlong four bytes", "\xF0\x82\x82\xAC", 0},
        {"encoded surrogate", "ok\xED\xA0\x80", 2},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"byte FF", "\xC3\xA9\xFF", 2},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", 0},
    };
    for (const Row& row : rows) {
        // Set anew for each row, so that an offset left by the row before cannot pass for this
        // one's.
        std::size_t bad_byte = 99;
        EXPECT_FALSE(decode_utf8(row.bytes, bad_byte)) << row.name;
        EXPECT_EQ(bad_byte, row.bad_byte) << row.name;
    }
}

TEST(DecodeUtf8, TakesEachSequenceLengthAndTheLimits) {
    std::size_t bad_byte = 0;
    // Empty input is valid and decodes to an empty text, which is distinct from the empty result
    // of a refusal.
    EXPECT_EQ(decode_utf8("", bad_byte), u"");
    EXPECT_EQ(decode_utf8("\x7F\xC2\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", bad_byte),
              u"\u007F\u0080\uFFFF\U00010000\U0010FFFF");
}

TEST(DecodeUtf8Replacing, MakesEachBadByteOneReplacementCharacter) {
    EXPECT_EQ(decode_utf8_replacing("a\xFF"
                                    "b\xC3"),
              U"a\uFFFDb\uFFFD");
    // An overlong form is not its character: each of its bytes is replaced.
    EXPECT_EQ(decode_utf8_replacing("\xC0\xAF/"), U"\uFFFD\uFFFD/");
    // One replacement for each of the three bytes, whereas encode_utf8 writes a single one for a
    // lone surrogate held in UTF-16.
    EXPECT_EQ(decode_utf8_replacing("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
}

TEST(WithoutByteOrderMark, DropsOneMarkAtTheStartOnly) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string kept;
    };
    // Only a complete mark at offset 0 is dropped, and only once: a second mark belongs to the
    // text, and EF BB followed by x stays whole.
    const Row rows[] = {
        {"mark and text",
         "\xEF\xBB\xBF"
         "abc",
         "abc"},
        {"mark alone", "\xEF\xBB\xBF", ""},
        {"two marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         "\xEF\xBB\xBF"
         "a"},
        {"mark inside", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        {"part of a mark", "\xEF\xBBx", "\xEF\xBBx"},
        {"no mark", "abc", "abc"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(without_byte_order_mark(row.bytes), row.kept) << row.name;
}

TEST(Utf16, CodePointsAndBackKeepLoneHalves) {
    // Six units make five code points. The lone halves stand low before high, so that writing them
    // back side by side does not join them into a new pair. Unlike encode_utf8, this conversion
    // replaces nothing, which is why the round trip loses nothing.
    const std::u16string text =
        std::u16string(u"a\U0001F600") + char16_t{0xDE00} + char16_t{0xD83D} + u"b";
    const std::u32string points = code_points(text);
    EXPECT_EQ(points,
              (std::u32string{U'a', U'\U0001F600', char32_t{0xDE00}, char32_t{0xD83D}, U'b'}));
    EXPECT_EQ(utf16_of(points), text);
}

}  // namespace
}  // namespace velmar::text
