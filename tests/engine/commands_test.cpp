/*
 * Checks which texts stop an encryption or a decryption before it starts, and with which warning.
 * Each table row fills the three fields of a RecordingControls, then asks encryption_refusal and
 * decryption_refusal for their answers; std::nullopt means that there is no objection. A refusal
 * gives one warning even when several things are wrong, so the order of the checks is part of what
 * is tested. Line breaks in the source are judged by a separate function, line_break_refusal,
 * because encryption_refusal accepts them.
 */
#include "engine/commands.h"

#include <gtest/gtest.h>

#include "tests/engine/recording_controls.h"

namespace velmar {
namespace {

// Rows of the table fill these by position: source, key, cryptogram.
struct Fields {
    std::u16string source, key, cryptogram;
};

// The table width is the size N that limits the source to 4N² characters. Decryption is not bound
// to it: at width 5, keys of 4 and of 16 characters both pass.
struct RefusalCase {
    const char* name;
    int table_width;
    Fields fields;
    std::optional<std::u16string> encrypt_warning;
    std::optional<std::u16string> decrypt_warning;
};

// The warnings are compared character for character, including the carriage return that parts the
// statement from the advice.
const std::u16string empty_source =
    u"Error! \u00ABSource text\u00BB is empty.\rPlease enter the source text";
const std::u16string empty_key =
    u"Error! \u00ABKey for cryptogram\u00BB is empty.\rPlease enter the key for cryptogram";
const std::u16string empty_cryptogram =
    u"Error! \u00ABCryptogram\u00BB is empty.\rPlease enter the cryptogram text";
// This covers any surrogate, whether it belongs to a pair, as in an emoji, or stands alone.
const std::u16string two_cells =
    u"Error! \u00ABSource text\u00BB contains emoji or other characters that need two "
    u"cells.\rPlease remove them";

const std::u16string line_break =
    u"Error! \u00ABSource text\u00BB contains a line break.\rThe source text is one line: please "
    u"remove it";

// The length comes in as text, so each row spells out the number it expects instead of computing
// it.
std::u16string key_length_warning(const char16_t* length) {
    return u"Error! \u00ABKey for cryptogram\u00BB has " + std::u16string(length) +
           u" characters.\rA key has 4\u00B7N\u00B2 characters: 4, 16, 36, ... or 900";
}

// It has no hole at all and still passes, since the refusal looks at the key's length and not at
// its holes.
const std::u16string key16(16, u'0');

// The strings above must stay above: globals in one file are initialised in order of definition,
// and this array copies them. Lengths count every UTF-16 unit, so a key of eight CR LF pairs has
// 16 characters and is accepted, while 100 digits and one pair make 102 and are refused. 1024 is 4
// x 16², but the largest size is 15, with 900. An empty key is reported before an empty
// cryptogram.
const RefusalCase refusal_cases[] = {
    {"all empty: only the first warning", 5, {}, empty_source, empty_key},
    {"only spaces or a line break are text",
     2,
     {u"  ", u"\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", u" "},
     std::nullopt,
     u"Error! \u00ABCryptogram\u00BB has 1 characters.\rThe key needs a cryptogram of at least 16 "
     u"characters"},
    {"key without cryptogram", 5, {u"a", key16, u""}, std::nullopt, empty_cryptogram},
    {"key of 4 fits", 5, {u"a", u"0100", u"wxyz"}, std::nullopt, std::nullopt},
    {"key of 900 fits",
     15,
     {u"a", std::u16string(900, u'1'), std::u16string(900, u'c')},
     std::nullopt,
     std::nullopt},
    {"key of 102 (100 and a line break)",
     5,
     {u"a", std::u16string(100, u'0') + u"\r\n", std::u16string(102, u'c')},
     std::nullopt,
     key_length_warning(u"102")},
    {"key of 1024",
     5,
     {u"a", std::u16string(1024, u'0'), std::u16string(1024, u'c')},
     std::nullopt,
     key_length_warning(u"1024")},
    {"key of 3", 5, {u"a", u"010", u"abc"}, std::nullopt, key_length_warning(u"3")},
    {"cryptogram shorter than the key",
     5,
     {u"a", key16, u"fifteen chars.."},
     std::nullopt,
     u"Error! \u00ABCryptogram\u00BB has 15 characters.\rThe key needs a cryptogram of at least 16 "
     u"characters"},
    {"longer cryptogram is accepted",
     5,
     {u"a", key16, std::u16string(17, u'c')},
     std::nullopt,
     std::nullopt},
    {"source of exactly 4N\u00B2",
     2,
     {std::u16string(16, u's'), u"", u""},
     std::nullopt,
     empty_key},
    {"source longer than 4N\u00B2",
     2,
     {std::u16string(17, u's'), u"", u""},
     u"Error! \u00ABSource text\u00BB has 17 characters.\rA grille of size 2 holds at most 16 "
     u"characters",
     empty_key},
    {"emoji in the source", 5, {u"hi \U0001F600", u"", u""}, two_cells, empty_key},
    {"a lone surrogate in the source", 5, {u"a\xD800", u"", u""}, two_cells, empty_key},
    {"Cyrillic and symbols are one cell each",
     5,
     {u"\u0416\u2588\u00E9", u"", u""},
     std::nullopt,
     empty_key},
};

// GoogleTest finds this overload through the namespace of RefusalCase, so it must stay in the same
// one. A failure then shows the case's name instead of a dump of its bytes.
void PrintTo(const RefusalCase& test, std::ostream* out) {
    *out << test.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// Both answers are checked in each case, with all three fields filled in first. A source that is
// too long thus leaves the decryption's answer unchanged, and a bad key leaves the encryption's.
TEST_P(Refusal, GivesTheWarningInOrder) {
    const RefusalCase& test = GetParam();
    testing::RecordingControls controls(test.table_width);
    controls.set_text(Field::source, test.fields.source);
    controls.set_text(Field::key, test.fields.key);
    controls.set_text(Field::cryptogram, test.fields.cryptogram);
    EXPECT_EQ(encryption_refusal(controls), test.encrypt_warning);
    EXPECT_EQ(decryption_refusal(controls), test.decrypt_warning);
}

// A multi-line field keeps none of these apart from its own line break, so they
// could not reach the cryptogram field unchanged; every other character passes.
TEST(LineBreakRefusal, RefusesWhatAMultiLineFieldTakesForALineBreak) {
    struct Case {
        const char* name;
        std::u16string source;
        bool refused;
    };
    const Case cases[] = {
        {"CR LF", u"ab\r\ncd", true},
        {"lone CR", u"ab\rcd", true},
        {"lone LF at the end", u"abcd\n", true},
        {"U+2028 line separator", u"ab\u2028cd", true},
        {"U+2029 paragraph separator", u"\u2029", true},
        {"U+FDD0 and U+FDD1, the text document's frame marks", u"a\uFDD0b", true},
        {"U+FDD1", u"a\uFDD1", true},
        {"tab, VT, FF, NEL, no-break space, soft hyphen, zero-width characters, marks",
         u"a\t\v\f\u0085\u00A0\u00AD\u200B\u200D\u200F\u0301\uFEFF", false},
        {"Cyrillic, CJK, spaces and underscores", u"\u0416\u4E2D _", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Size 5 holds 100 characters, far more than any text here, so the length check of
        // encryption_refusal cannot interfere below.
        testing::RecordingControls controls(5);
        controls.set_text(Field::source, test.source);
        // The explicit std::optional gives both branches a common type; a plain string and
        // std::nullopt have none.
        EXPECT_EQ(line_break_refusal(controls),
                  test.refused ? std::optional(line_break) : std::nullopt);
        // The command line keeps such texts.
        EXPECT_EQ(encryption_refusal(controls), std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, Refusal, ::testing::ValuesIn(refusal_cases),
                         [](const auto& test_info) {
                             std::string name;
                             // GoogleTest takes letters, digits and underscores in a test name,
                             // and the names must differ after this replacement. "key of 4 fits"
                             // becomes key_of_4_fits. The cast matters for the bytes of characters
                             // such as ², because isalnum is undefined for negative values.
                             for (const char* p = test_info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
}  // namespace velmar
