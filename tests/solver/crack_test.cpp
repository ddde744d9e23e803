// These tests check what crack refuses, with its message, before any search.

#include "crack.h"

#include <gtest/gtest.h>

namespace velmar::solver {
namespace {

std::string refusal(std::u16string cryptogram, std::optional<int> size = {},
                    std::vector<std::u16string> cribs = {}, Language language = Language::english) {
    CrackRequest request;
    request.cryptogram = std::move(cryptogram);
    request.size = size;
    request.cribs = std::move(cribs);
    request.language = language;
    auto job = CrackJob::prepare(request);
    const auto* message = std::get_if<std::string>(&job);
    return message ? *message : "accepted";
}

TEST(CrackInput, RefusedWithAClearMessage) {
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    const Case cases[] = {
        {"no letters", refusal(u"1234 5678 9012 3456"),
         "the cryptogram holds no letters of the language 'en'"},
        {"no Russian letters", refusal(u"ABCD", {}, {}, Language::russian),
         "the cryptogram holds no letters of the language 'ru'"},
        {"no size fits", refusal(u"ABCDEFG"),
         "the cryptogram has 7 characters (white space left out): no board of size 1 to 15 "
         "takes them in whole blocks of 4N² characters"},
        {"not whole blocks of the size", refusal(u"ABCDEFGHIJKLMNOP", 3),
         "the cryptogram has 16 characters (white space left out), not a whole number of "
         "blocks of 36 for size 3"},
        {"crib with more letters than the cryptogram", refusal(u"ABCDEFGHIJKLMNOP", {}, {u"AAB"}),
         "the crib 'AAB' cannot be in this cryptogram: it needs more of one of its letters "
         "than the cryptogram holds"},
        {"crib with punctuation", refusal(u"ABCDEFGHIJKLMNOP", {}, {u"A!"}),
         "the crib 'A!' holds '!', which is neither a letter of the language nor a word gap"},
        {"empty crib", refusal(u"ABCDEFGHIJKLMNOP", {}, {u""}),
         "a crib must hold at least one letter"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.message, c.expected) << c.name;
}

TEST(CrackInput, WhiteSpaceLeftOutAndTheLargestSizeChosen) {
    CrackRequest request;
    request.cryptogram = u"IEAM NBFJ\nCOKG\tHLPD";
    auto job = CrackJob::prepare(request);
    ASSERT_TRUE(std::holds_alternative<CrackJob>(job));
    EXPECT_EQ(std::get<CrackJob>(job).size(), 2);
    // 144 characters fill a block of size 6, or four blocks of size 3; the largest wins.
    request.cryptogram = std::u16string(144, u'E');
    auto six = CrackJob::prepare(request);
    ASSERT_TRUE(std::holds_alternative<CrackJob>(six));
    EXPECT_EQ(std::get<CrackJob>(six).size(), 6);
    request.size = 3;
    auto three = CrackJob::prepare(request);
    ASSERT_TRUE(std::holds_alternative<CrackJob>(three));
    EXPECT_EQ(std::get<CrackJob>(three).size(), 3);
}

}  // namespace
}  // namespace velmar::solver
