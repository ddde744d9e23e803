// encrypt and decrypt with keys in every notation, the other turning direction,
// a start position, the text backwards and several blocks.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// Runs encrypt and decrypt and compares their output with strings that can be traced cell by cell.
// Each row's options go unchanged to both commands, and its plaintext fills whole blocks, so no
// filler enters the comparison. Decrypt is given the table's cryptogram rather than the one just
// produced, so an error made alike in both directions still shows. The single tests after the
// table cover padding and a key with two holes in one group.
struct Worked {
    const char* name;
    // --start counts from 0: with 1, the letters A B C D go to cells 2 7 12 13, the second
    // clockwise position, and cells 3 6 9 16 are filled last.
    std::vector<std::string> options;  // the key and the convention
    std::string plaintext;
    // --reverse turns the whole text round, not each block: in two_blocks_backwards the lowercase
    // block is written first, with p o n m at cells 3 6 9 16.
    std::string cryptogram;
};

class WorkedByHand : public ::testing::TestWithParam<Worked> {};

TEST_P(WorkedByHand, EncryptsAndDecryptsBothWays) {
    const Worked& row = GetParam();
    std::vector<std::string> encrypt{"encrypt"};
    encrypt.insert(encrypt.end(), row.options.begin(), row.options.end());
    encrypt.push_back(row.plaintext);
    const ProgramResult encrypted = run_program(encrypt);
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    // The first line of output is skipped. Without any newline, find gives npos, npos + 1 wraps to
    // 0, and the whole output is compared.
    EXPECT_EQ(encrypted.out.substr(encrypted.out.find('\n') + 1), row.cryptogram + "\n");

    std::vector<std::string> decrypt{"decrypt"};
    decrypt.insert(decrypt.end(), row.options.begin(), row.options.end());
    decrypt.push_back(row.cryptogram);
    const ProgramResult decrypted = run_program(decrypt);
    ASSERT_EQ(decrypted.exit_code, 0) << decrypted.err;
    EXPECT_EQ(decrypted.err, "");
    EXPECT_EQ(decrypted.out, row.plaintext + "\n");
}

const std::string ccw = "counterclockwise";
// Nine holes for the nine groups of 36 cells. The 1s of the digit key in the table stand at these
// same cells, so both rows expect the same cryptogram.
const std::string six_by_six_holes = "1,5,8,12,13,16,23,28,34";

// Counterclockwise, the 4 x 4 grille with holes 3 6 9 16 opens 4 5 10 15 in its
// second position, 1 8 11 14 in its third and 2 7 12 13 in its fourth.
INSTANTIATE_TEST_SUITE_P(Rows, WorkedByHand,
                         ::testing::Values(Worked{"clockwise_4x4",
                                                  {"--key", "0010010010000001"},
                                                  "ABCDEFGHIJKLMNOP",
                                                  "IEAMNBFJCOKGHLPD"},
                                           Worked{"counterclockwise_4x4",
                                                  {"--turn", ccw, "--key", "3,6,9,16"},
                                                  "ABCDEFGHIJKLMNOP",
                                                  "IMAEFBNJCGKOPLHD"},
                                           Worked{"counterclockwise_6x6",
                                                  {"--turn", ccw, "--key", six_by_six_holes},
                                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                                                  "AJS1B2KCTL3DEUMFNO45V6GWXP7HY8QZRI90"},
                                           Worked{"counterclockwise_6x6_digits",
                                                  {"--turn", ccw, "--key",
                                                   "123414213241132122443413324134232143"},
                                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
                                                  "AJS1B2KCTL3DEUMFNO45V6GWXP7HY8QZRI90"},
                                           Worked{"start_one",
                                                  {"--start", "1", "--key", "0010010010000001"},
                                                  "ABCDEFGHIJKLMNOP",
                                                  "EAMIJNBFOKGCDHLP"},
                                           Worked{"backwards",
                                                  {"--reverse", "--key", "0010010010000001"},
                                                  "ABCDEFGHIJKLMNOP",
                                                  "HLPDCOKGNBFJIEAM"},
                                           Worked{"two_blocks_backwards",
                                                  {"--reverse", "--key", "0010010010000001"},
                                                  "ABCDEFGHIJKLMNOPabcdefghijklmnop",
                                                  "hlpdcokgnbfjieamHLPDCOKGNBFJIEAM"}),
                         RowName());

// Size 2 makes blocks of 16 cells, so 17 characters need two blocks: 32 cells, 15 of them filler.
TEST(SeveralBlocks, LongTextIsPaddedToWholeBlocksAndComesBack) {
    const std::string text = "Seventeen letters";
    const ProgramResult encrypted =
        run_program({"encrypt", "--json", "--size", "2", "--seed", "4", text});
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(
        encrypted.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, json));
    const std::string prepared = json["prepared_text"].toString().toStdString();
    ASSERT_EQ(prepared.size(), 32u);
    // The space is written as an underscore. Only the start is compared, as the filler is drawn.
    EXPECT_EQ(prepared.substr(0, 17), "Seventeen_letters");
    ASSERT_EQ(json["cryptogram"].toString().size(), 32);

    const ProgramResult decrypted =
        run_program({"decrypt", "--key", json["key"].toString().toStdString(),
                     json["cryptogram"].toString().toStdString()});
    ASSERT_EQ(decrypted.exit_code, 0) << decrypted.err;
    // Decrypt gives back the prepared text, underscore and filler included, not the text as typed.
    EXPECT_EQ(decrypted.out, prepared + "\n");
}

// The window reads a key with mistakes as it stands; so does decrypt, with a warning.
TEST(KeyWithMistakes, IsReadAsItStandsWithAWarning) {
    // Holes 1 and 16 share a group: each position opens two of its cells.
    const ProgramResult result =
        run_program({"decrypt", "--key", "1000010010000001", "ABCDEFGHIJKLMNOP"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    // Holes 1 6 9 16 read A F I P; one clockwise turn brings them over 2 4 7 13, which read B D G
    // M. Over all four positions the corners A D M P are read twice, and cells 3 5 12 14, the
    // letters C E L N, never.
    EXPECT_EQ(result.out, "AFIPBDGMAHKPDJMO\n");
    // The exit code is 0, so the warning on standard error is what reports the mistake; the
    // wording after the colon is left open here.
    EXPECT_TRUE(
        result.err.starts_with("velmar-grille-cli: warning: the key is not a valid grille: "))
        << result.err;
}

}  // namespace
}  // namespace velmar::cli_test
