// Decryptions of known keys and cryptograms through the program.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// N = 2 with holes at the cells 3, 6, 9 and 16: the letters A to P written
// through it give this cryptogram.
const std::string example_key = "0010010010000001";
// The holes at 3, 6, 9 and 16 read A B C D. A clockwise turn moves them to 2, 7, 12 and 13 for E F
// G H, the next to 1, 8, 11 and 14 for I J K L, and the last to 4, 5, 10 and 15 for M N O P.
const std::string example_cryptogram = "IEAMNBFJCOKGHLPD";

struct Input {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
};

class WorkedExample : public ::testing::TestWithParam<Input> {};

// The rows hand over the same key and cryptogram in different ways, so one expected text serves
// them all.
TEST_P(WorkedExample, DecryptsToAToP) {
    const Input& row = GetParam();
    const ProgramResult result = run_program(row.arguments, row.input);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "ABCDEFGHIJKLMNOP\n");
}

// The four holes are given as bits, as numbers in either order, or as digits. A digit tells in
// which position its cell is open: the third is 1 and holds A, the first is 3 and holds I. A line
// ending on standard input must not count as text, or 16 characters would become 17 or 18 and no
// longer fill the board.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkedExample,
    ::testing::Values(
        Input{"argument", {"decrypt", "--key", example_key, example_cryptogram}, ""},
        Input{"key_after_cryptogram", {"decrypt", example_cryptogram, "--key", example_key}, ""},
        Input{"standard_input", {"decrypt", "--key", example_key}, example_cryptogram},
        Input{"dash_reads_standard_input",
              {"decrypt", "--key", example_key, "-"},
              example_cryptogram},
        Input{"standard_input_line_feed",
              {"decrypt", "--key", example_key},
              example_cryptogram + "\n"},
        Input{
            "standard_input_crlf", {"decrypt", "--key", example_key}, example_cryptogram + "\r\n"},
        Input{"numbers_key", {"decrypt", "--key", "3, 6, 9, 16", example_cryptogram}, ""},
        Input{"digits_key", {"decrypt", "--key", "3214412314322341", example_cryptogram}, ""},
        Input{"forced_notation",
              {"decrypt", "--notation", "numbers", "--key", "16 9 6 3", example_cryptogram},
              ""}),
    RowName());

TEST(DecryptJson, HoldsSizeKeyCryptogramAndText) {
    const ProgramResult result =
        run_program({"decrypt", "--json", "--key", example_key, example_cryptogram});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    QJsonObject json;
    ASSERT_TRUE(
        parse_json_line(result.out, {"size", "side", "centre", "key", "cryptogram", "text"}, json));
    EXPECT_EQ(json["size"].toInt(), 2);
    EXPECT_EQ(json["key"].toString().toStdString(), example_key);
    EXPECT_EQ(json["cryptogram"].toString().toStdString(), example_cryptogram);
    EXPECT_EQ(json["text"].toString().toStdString(), "ABCDEFGHIJKLMNOP");
}

TEST(DecryptPipe, ReadsTheCryptogramLineOfAnEncryption) {
    const ProgramResult encrypted = run_program({"encrypt", "--seed", "5", "--size", "4", "piped"});
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    // The key is the first line. Without a line feed find gives npos, and npos + 1 below would
    // wrap to 0, hence the ASSERT.
    const std::size_t end_of_key = encrypted.out.find('\n');
    ASSERT_NE(end_of_key, std::string::npos);
    const ProgramResult decrypted =
        run_program({"decrypt", "--key", encrypted.out.substr(0, end_of_key)},
                    encrypted.out.substr(end_of_key + 1));
    ASSERT_EQ(decrypted.exit_code, 0) << decrypted.err;
    // Size 4 is a board of side 8: 64 characters of one byte each, and the line feed.
    EXPECT_EQ(decrypted.out.size(), 4u * 4u * 4u + 1u);
    // Only the front is compared, because padding follows the five letters.
    EXPECT_EQ(decrypted.out.substr(0, 5), "piped");
}

// Key "1000" reads the cells 1, 2, 4, 3; the cryptogram "a😀b" holds the emoji
// as two halves in the cells 2 and 3, which the grille sends apart.
TEST(DecryptSplitPair, PrintsEachLoneHalfAsReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    const ProgramResult plain = run_program({"decrypt", "--key", "1000", "a😀b"});
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    // The cells give a, the first half, b, the second half. Neither half has its partner beside
    // it, so each becomes a replacement of its own.
    EXPECT_EQ(plain.out, "a" + replacement + "b" + replacement + "\n");

    const ProgramResult json = run_program({"decrypt", "--json", "--key", "1000", "a😀b"});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    QJsonObject object;
    ASSERT_TRUE(
        parse_json_line(json.out, {"size", "side", "centre", "key", "cryptogram", "text"}, object));
    EXPECT_EQ(object["size"].toInt(), 1);
    EXPECT_EQ(object["text"].toString().toStdString(), "a" + replacement + "b" + replacement);
    // The cryptogram is given back in cell order, where the halves are still neighbours, so the
    // emoji comes out whole.
    EXPECT_EQ(object["cryptogram"].toString().toStdString(), "a😀b");
}

}  // namespace
}  // namespace velmar::cli_test
