// Command lines the program does not take (exit 2), and its help and version.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

struct Misuse {
    const char* name;
    std::vector<std::string> arguments;
    std::string complaint;  // a part of the message
};

class UsageError : public ::testing::TestWithParam<Misuse> {};

TEST_P(UsageError, ExplainsAndExitsTwo) {
    const Misuse& row = GetParam();
    const ProgramResult result = run_program(row.arguments, "text on stdin");
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with("velmar-grille-cli: ")) << result.err;
    EXPECT_NE(result.err.find(row.complaint), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.ends_with("Try 'velmar-grille-cli --help'.\n")) << result.err;
}

const std::string bad_size = "--size takes a whole number from 2 to 15";
const std::string bad_seed = "--seed takes a whole number from 0 to 18446744073709551615";

INSTANTIATE_TEST_SUITE_P(
    Rows, UsageError,
    ::testing::Values(
        Misuse{"no_command", {}, "Missing command"},
        Misuse{"only_options", {"--json"}, "Missing command"},
        Misuse{"unknown_command",
               {"scramble", "x"},
               "Unknown command 'scramble': encrypt, decrypt, check, convert, crib, crack, print, "
               "language."},
        Misuse{"unknown_option", {"encrypt", "--frobnicate", "x"}, "Unknown option 'frobnicate'"},
        Misuse{"seed_for_decrypt",
               {"decrypt", "--seed", "3", "--key", "0000", "abcd"},
               "Unknown option 'seed'"},
        Misuse{"size_not_the_keys",
               {"encrypt", "--size", "3", "--key", "0010010010000001", "x"},
               "--size 3 does not match the key, which is of size 2."},
        Misuse{"turn_unknown",
               {"decrypt", "--turn", "left", "--key", "0000", "abcd"},
               "--turn takes clockwise or counterclockwise, not 'left'."},
        Misuse{"padding_unknown",
               {"encrypt", "--letters", "--padding", "zeros", "x"},
               "--padding takes nulls, x or window, not 'zeros'."},
        Misuse{"start_above_range",
               {"encrypt", "--start", "4", "x"},
               "--start takes a whole number from 0 to 3, not '4'."},
        Misuse{"notation_unknown",
               {"check", "--notation", "hex", "--key", "0000"},
               "--notation takes bits, numbers or digits, not 'hex'."},
        Misuse{"notation_without_key",
               {"encrypt", "--notation", "bits", "x"},
               "--notation reads the key of --key, which is missing."},
        Misuse{"check_without_key", {"check"}, "Missing --key KEY."},
        Misuse{"check_with_text", {"check", "--key", "0100", "extra"}, "takes no text"},
        Misuse{"convert_without_to", {"convert", "--key", "0100"}, "Missing --to NOTATION."},
        Misuse{"convert_to_unknown",
               {"convert", "--key", "0100", "--to", "hex"},
               "--to takes bits, numbers or digits, not 'hex'."},
        Misuse{"crib_without_plaintext", {"crib", "IEAMNBFJCOKGHLPD"}, "Missing --plaintext"},
        Misuse{"crib_size_above_range",
               {"crib", "--size", "16", "--plaintext", "ab", "ba"},
               "--size takes a whole number from 1 to 15, not '16'."},
        Misuse{"crib_limit_zero",
               {"crib", "--limit", "0", "--plaintext", "ab", "ba"},
               "--limit takes a whole number from 1 to 100000, not '0'."},
        Misuse{"size_for_decrypt",
               {"decrypt", "--size", "3", "--key", "0000", "abcd"},
               "Unknown option 'size'"},
        Misuse{"size_without_value", {"encrypt", "x", "--size"}, "Missing value after '--size'"},
        Misuse{"size_below_range", {"encrypt", "--size", "1", "x"}, bad_size},
        Misuse{"size_above_range", {"encrypt", "--size", "16", "x"}, bad_size},
        Misuse{"size_not_a_number", {"encrypt", "--size", "five", "x"}, bad_size},
        Misuse{"size_with_sign", {"encrypt", "--size", "+3", "x"}, bad_size},
        Misuse{"size_with_fraction", {"encrypt", "--size", "3.0", "x"}, bad_size},
        Misuse{"size_empty", {"encrypt", "--size", "", "x"}, bad_size},
        Misuse{"seed_negative", {"encrypt", "--seed", "-1", "x"}, bad_seed},
        Misuse{"seed_not_a_number", {"encrypt", "--seed", "0x10", "x"}, bad_seed},
        Misuse{"seed_too_large", {"encrypt", "--seed", "18446744073709551616", "x"}, bad_seed},
        Misuse{"decrypt_without_key", {"decrypt", "IEAMNBFJCOKGHLPD"}, "Missing --key"},
        Misuse{"two_texts", {"encrypt", "one", "two"}, "Too many arguments"},
        Misuse{
            "two_cryptograms", {"decrypt", "--key", "0000", "abcd", "efgh"}, "Too many arguments"},
        // An option of one value given twice is refused rather than the last one kept.
        Misuse{"size_twice",
               {"encrypt", "--size", "3", "--size", "4", "x"},
               "--size is given 2 times ('3', '4'); give it once."},
        Misuse{"output_twice",
               {"print", "--key", "0010010010000001", "--output", "x.pdf", "--output", "y.svg"},
               "--output is given 2 times ('x.pdf', 'y.svg')"},
        Misuse{"key_twice_alike",
               {"check", "--key", "0100", "--key", "0100"},
               "--key is given 2 times"},
        Misuse{"language_file_twice",
               {"crack", "--language-file", "a.vlu", "--language-file", "b.vlu", "ABCD"},
               "--language-file is given 2 times"},
        Misuse{"model_output_empty",
               {"language", "build", "--name", "m", "--output", "", "text.txt"},
               "--output takes a file name, not ''."},
        Misuse{"language_file_empty",
               {"crack", "--language-file", "", "ABCD"},
               "--language-file takes a file name, not ''."},
        Misuse{"print_output_empty",
               {"print", "--key", "0010010010000001", "--output", ""},
               "--output takes a file ending in .pdf or .svg, not ''."},
        // A control character typed into a value is shown, not sent to the terminal.
        Misuse{"escape_in_a_value",
               {"encrypt", "--size", "[31m", "x"},
               "--size takes a whole number from 2 to 15, not '\\x1b[31m'."},
        // The board's side: 2 to 30, agreeing with --size and with the key; a key's centre
        // says itself whether it is cut out.
        Misuse{"side_beyond_the_largest",
               {"encrypt", "--side", "31", "x"},
               "--side takes a whole number from 2 to 30, not '31'."},
        Misuse{"size_and_side_disagree",
               {"encrypt", "--size", "3", "--side", "7", "x"},
               "--size 3 and --side 7 disagree: size N is the side 2N, so --size 3 is --side 6."},
        Misuse{"crib_size_and_side_disagree",
               {"crib", "--plaintext", "ABCD", "--size", "1", "--side", "3", "ABCD"},
               "--size 1 and --side 3 disagree"},
        Misuse{"side_the_key_has_not",
               {"encrypt", "--side", "5", "--key", "100011000", "x"},
               "--side 5 does not match the key, which is of side 3."},
        Misuse{"size_the_odd_key_has_not",
               {"encrypt", "--size", "2", "--key", "100011000", "x"},
               "--size 2 does not match the key, which is of side 3."},
        Misuse{"no_centre_with_a_key",
               {"encrypt", "--no-centre", "--key", "100011000", "x"},
               "--no-centre draws a new grille; the key of --key says by its centre whether that "
               "is cut out."},
        Misuse{"centre_of_no_rule",
               {"decrypt", "--key", "100011000", "--centre", "middle", "ABCDEFGHI"},
               "--centre takes first or last, not 'middle'."}),
    RowName());

struct HelpPage {
    const char* name;
    std::vector<std::string> arguments;
    std::string usage;
};

class Help : public ::testing::TestWithParam<HelpPage> {};

TEST_P(Help, ShowsUsageAndSaysTheCipherIsNoProtection) {
    const HelpPage& row = GetParam();
    const ProgramResult result = run_program(row.arguments);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find(row.usage), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("classical cipher"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("not protection for real secrets"), std::string::npos);
    EXPECT_NE(result.out.find("--seed is not secret"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Help,
    ::testing::Values(HelpPage{"program", {"--help"}, "[options] command"},
                      HelpPage{"encrypt", {"encrypt", "--help"}, "[options] encrypt [TEXT]"},
                      HelpPage{"decrypt", {"decrypt", "-h"}, "[options] decrypt [CRYPTOGRAM]"},
                      HelpPage{"check", {"check", "--help"}, "[options] check\n"},
                      HelpPage{"convert", {"convert", "--help"}, "--to <NOTATION>"},
                      HelpPage{"crib", {"crib", "--help"}, "[options] crib [CRYPTOGRAM]"},
                      HelpPage{"options_before_command",
                               {"--size", "3", "crib", "--help"},
                               "--plaintext <TEXT>"}),
    RowName());

TEST(Version, PrintsProgramAndVersion) {
    const ProgramResult result = run_program({"--version"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "velmar-grille-cli 3.0.0.0\n");
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace velmar::cli_test
