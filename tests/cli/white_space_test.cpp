// crib and crack leave the same white space out of a cryptogram typed in groups.

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

struct Separator {
    std::string name;
    std::string bytes;  // UTF-8
};

// The window's 4 x 4 example in four groups of four, the separator between them.
std::string grouped(const std::string& separator) {
    return "IEAM" + separator + "NBFJ" + separator + "COKG" + separator + "HLPD";
}

class LeftOut : public ::testing::TestWithParam<Separator> {};

TEST_P(LeftOut, ByCribAndByCrack) {
    const ProgramResult crib =
        run_program({"crib", "--plaintext", "ABCDEFGHIJKLMNOP", grouped(GetParam().bytes)});
    EXPECT_EQ(crib.exit_code, 0) << crib.err;
    EXPECT_EQ(crib.out, "1 grille of size 2 fits (clockwise, forwards):\n0010010010000001\n");

    // crack reads the grouped cryptogram exactly as the one typed without gaps.
    const auto crack = [](const std::string& cryptogram) {
        return run_program(
            {"crack", "--language", "en", "--seed", "5", "--threads", "1", cryptogram});
    };
    const ProgramResult plain = crack(grouped(""));
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    const ProgramResult cracked = crack(grouped(GetParam().bytes));
    EXPECT_EQ(cracked.exit_code, 0) << cracked.err;
    EXPECT_EQ(cracked.out, plain.out);
}

INSTANTIATE_TEST_SUITE_P(WhiteSpace, LeftOut,
                         ::testing::Values(Separator{"space", " "}, Separator{"tab", "\t"},
                                           Separator{"line_feed", "\n"}, Separator{"cr_lf", "\r\n"},
                                           Separator{"form_feed", "\f"},
                                           Separator{"vertical_tab", "\v"},
                                           Separator{"no_break_space", "\xC2\xA0"},
                                           Separator{"line_separator", "\xE2\x80\xA8"},
                                           Separator{"paragraph_separator", "\xE2\x80\xA9"},
                                           Separator{"spaces_and_tabs", " \t \xC2\xA0"}),
                         RowName{});

// A zero-width space is no white space: both commands count it as a character.
TEST(WhiteSpace, ZeroWidthSpaceIsKept) {
    const std::string zero_width = "\xE2\x80\x8B";
    const ProgramResult crib =
        run_program({"crib", "--plaintext", "ABCDEFGHIJKLMNOP", grouped(zero_width)});
    EXPECT_EQ(crib.exit_code, 1);
    EXPECT_EQ(crib.err,
              "velmar-grille-cli: the plaintext has 16 characters and the cryptogram 19 (white "
              "space left out): give the whole plaintext, padding included\n");
    const ProgramResult crack =
        run_program({"crack", "--language", "en", "--size", "2", grouped(zero_width)});
    EXPECT_EQ(crack.exit_code, 1);
    EXPECT_EQ(crack.err,
              "velmar-grille-cli: the cryptogram has 19 characters (white space left out), not a "
              "whole number of blocks of 16 for size 2\n");
}

}  // namespace
}  // namespace velmar::cli_test
