/*
 * Checks the readers that turn digit text into integers and the writer that groups digits by
 * commas, against fixed inputs. A reader returns an optional that is empty for refused text, so a
 * refusal cannot be mistaken for zero. The tests share no state.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmar::text {
namespace {

TEST(WholeNumber, TakesDigitsOnly) {
    struct Row {
        const char* text;
        std::optional<int> number;
    };
    // Leading zeros are taken ("007" gives 7), signs and blanks are not. 2147483647 is the largest
    // 32-bit int, so one more must give no number instead of wrapping.
    const Row rows[] = {
        {"0", 0},           {"42", 42}, {"007", 7},  {"2147483647", 2147483647},
        {"2147483648", {}}, {"", {}},   {"-1", {}},  {"+1", {}},
        {" 1", {}},         {"1 ", {}}, {"1e3", {}}, {"0x10", {}},
        {"\xD9\xA3", {}},  // ARABIC-INDIC DIGIT THREE
    };
    for (const Row& row : rows)
        EXPECT_EQ(whole_number(row.text), row.number) << '"' << row.text << '"';
}

TEST(WholeNumber, ReadsUtf16DigitsTheSameWay) {
    EXPECT_EQ(whole_number(u"120"), 120);
    EXPECT_EQ(whole_number(u""), std::nullopt);
    EXPECT_EQ(whole_number(u"\uFF11"), std::nullopt);  // FULLWIDTH DIGIT ONE
    EXPECT_EQ(whole_number(u"\u0130"), std::nullopt);  // its low byte is '0'
    EXPECT_EQ(whole_number(u"99999999999"), std::nullopt);
}

// The limit is 2^64 - 1. "-0" is refused for its sign, though its value would fit.
TEST(WholeCount, TakesTheWholeRangeOfSixtyFourBits) {
    EXPECT_EQ(whole_count("18446744073709551615"), 18446744073709551615u);
    EXPECT_EQ(whole_count("18446744073709551616"), std::nullopt);
    EXPECT_EQ(whole_count("-0"), std::nullopt);
}

TEST(WithThousands, PutsACommaBeforeEachGroupOfThree) {
    EXPECT_EQ(with_thousands(0), "0");
    EXPECT_EQ(with_thousands(999), "999");
    EXPECT_EQ(with_thousands(1000), "1,000");
    EXPECT_EQ(with_thousands(1048576), "1,048,576");
    EXPECT_EQ(with_thousands(18446744073709551615u), "18,446,744,073,709,551,615");
}

}  // namespace
}  // namespace velmar::text
