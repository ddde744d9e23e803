// An odd board's centre as the commands take it: encrypt --no-centre draws it covered and
// fills it with a null, and check --plaintext says when the text needs the centre the other
// way.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <string>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"

namespace velmar::cli_test {
namespace {

TEST(NoCentre, DrawsTheCentreCoveredAndWritesBlocksOfOneCellLess) {
    const ProgramResult encrypted = run_program(
        {"encrypt", "--side", "5", "--no-centre", "--seed", "3", "--json", "Attack at dawn"});
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(
        encrypted.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, json));
    EXPECT_EQ(json["centre"].toString(), "none");
    EXPECT_EQ(json["side"].toInt(), 5);
    EXPECT_TRUE(json["size"].isNull());
    const std::string key = json["key"].toString().toStdString();
    ASSERT_EQ(key.size(), 25u);
    EXPECT_EQ(key[12], '0');
    // 14 letters fill one block of 24; the cryptogram is the whole board, its centre a null.
    const std::string prepared = json["prepared_text"].toString().toStdString();
    EXPECT_EQ(prepared.size(), 24u);
    EXPECT_TRUE(prepared.starts_with("Attack_at_dawn")) << prepared;
    const std::string cryptogram = json["cryptogram"].toString().toStdString();
    ASSERT_EQ(cryptogram.size(), 25u);
    const ProgramResult decrypted = run_program({"decrypt", "--key", key, cryptogram});
    EXPECT_EQ(decrypted.exit_code, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, prepared + '\n');
}

TEST(CheckPlaintext, SaysWhenTheTextFillsTheBlocksOfTheCentreTheOtherWay) {
    // Side 3, centre cut out: a block takes 9 letters.
    const std::string key = "100011000";
    const ProgramResult fits = run_program({"check", "--key", key, "--plaintext", "ABCDEFGHI"});
    EXPECT_EQ(fits.exit_code, 0) << fits.out;
    const ProgramResult other = run_program({"check", "--key", key, "--plaintext", "ABCDEFGH"});
    EXPECT_EQ(other.exit_code, 1);
    EXPECT_EQ(other.out.rfind("a valid grille, but not for this text (side 3, 3 holes", 0), 0u)
        << other.out;
    EXPECT_NE(other.out.find("- the centre is cut out, so a block takes 9 letters, and the text's "
                             "8 fill blocks of 8: cover the centre (bit 0 at row 2, column 2) or "
                             "write 9 letters\n"),
              std::string::npos)
        << other.out;
    // Covered, the same text fits, and the longer one does not.
    EXPECT_EQ(run_program({"check", "--key", "100001000", "--plaintext", "ABCDEFGH"}).exit_code, 0);
    EXPECT_EQ(run_program({"check", "--key", "100001000", "--plaintext", "ABCDEFGHI"}).exit_code,
              1);
}

}  // namespace
}  // namespace velmar::cli_test
