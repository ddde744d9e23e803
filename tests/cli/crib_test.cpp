// crib: the grilles of a known plaintext, found through the program.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// Runs the crib command on pairs of plaintext and cryptogram and checks which grilles it reports.
// The pairs cover a single fit, a fit only in another direction, no fit at all, and a text so
// uniform that every grille fits. Two tests also go through decrypt or encrypt, so that a key crib
// finds is checked against the other commands. Results are read either as plain lines or as a JSON
// object that must have the fields listed here.
const QStringList crib_fields{"keys", "size", "turn", "reverse", "count", "complete"};
// Sixteen different letters fill one block of size 2. As no letter repeats, each has just one
// place in the cryptogram, which leaves no choice of holes once the direction is fixed.
const std::string a_to_p = "ABCDEFGHIJKLMNOP";

TEST(Crib, FindsTheWindowExampleTypedInGroups) {
    // The spaces and the line break do not count as cells, which leaves 16 letters. Holes 3, 6, 9
    // and 16 show A, B, C, D; one clockwise turn moves them to 2, 7, 12 and 13, which show E, F,
    // G, H.
    const ProgramResult result =
        run_program({"crib", "--plaintext", a_to_p, "IEAM NBFJ\nCOKG HLPD"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "1 grille of size 2 fits (clockwise, forwards):\n0010010010000001\n");
}

// The 6 x 6 example of the everything2 article on the turning grille, typed in
// groups as a puzzle prints it: its template comes back, and decrypts it.
TEST(Crib, FindsThePublishedSixBySixTemplate) {
    const std::string plain = "WOWYOUAREBEAUTIFULHOWABOUTDINNERXOXO";
    const std::string cryptogram = "WBOHWE IYANUO TWNOAI EUBFAR RXUOOL XUETOD";
    const std::string key = "101010010000000100010010100000001000";
    const ProgramResult found = run_program({"crib", "--plaintext", plain, cryptogram});
    ASSERT_EQ(found.exit_code, 0) << found.err;
    EXPECT_EQ(found.out, "1 grille of size 3 fits (clockwise, forwards):\n" + key + "\n");
    // The same template as key, given as hole numbers: its first position reads W, O, W, Y, O, U,
    // A, R, E from cells 1, 3, 5, 8, 16, 20, 23, 25 and 33.
    const ProgramResult decrypted = run_program(
        {"decrypt", "--key", "1 3 5 8 16 20 23 25 33", "WBOHWEIYANUOTWNOAIEUBFARRXUOOLXUETOD"});
    ASSERT_EQ(decrypted.exit_code, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, plain + "\n");
}

TEST(Crib, CounterclockwiseCryptogramNamesTheDirectionThatFits) {
    // A to D sit in cells 3, 6, 9 and 16 as in the clockwise example, but E to H are in 4, 5, 10
    // and 15, where a counterclockwise turn takes the holes.
    const std::string cryptogram = "IMAEFBNJCGKOPLHD";
    const ProgramResult clockwise = run_program({"crib", "--plaintext", a_to_p, cryptogram});
    EXPECT_EQ(clockwise.exit_code, 1);
    EXPECT_EQ(clockwise.out, "");
    EXPECT_EQ(clockwise.err,
              "velmar-grille-cli: no grille of size 2 turns the plaintext into the cryptogram "
              "(clockwise, forwards); grilles fit counterclockwise, forwards (see --turn and "
              "--reverse)\n");

    const ProgramResult found = run_program(
        {"crib", "--json", "--turn", "counterclockwise", "--plaintext", a_to_p, cryptogram});
    ASSERT_EQ(found.exit_code, 0) << found.err;
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(found.out, crib_fields, json));
    EXPECT_EQ(json["keys"].toArray(), QJsonArray{"0010010010000001"});
    EXPECT_EQ(json["size"].toInt(), 2);
    EXPECT_EQ(json["turn"].toString(), "counterclockwise");
    EXPECT_FALSE(json["reverse"].toBool());
    // The count is a JSON string; toString would give an empty string for a number.
    EXPECT_EQ(json["count"].toString(), "1");
    EXPECT_TRUE(json["complete"].toBool());
}

TEST(Crib, NoDirectionOrReadingFits) {
    // Q stands in place of P, and the plaintext has no Q, so no rearrangement of its letters can
    // give this cryptogram.
    const ProgramResult result = run_program({"crib", "--plaintext", a_to_p, "ABCDEFGHIJKLMNOQ"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("no other direction or reading fits either"), std::string::npos)
        << result.err;
}

TEST(Crib, OneRepeatedLetterFitsEveryGrilleAndListsUpToTheLimit) {
    const std::string text(16, 'E');
    const ProgramResult result =
        run_program({"crib", "--json", "--limit", "5", "--plaintext", text, text});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(result.out, crib_fields, json));
    EXPECT_EQ(json["count"].toString(), "256");  // 4^4: any hole in each of 4 groups
    // The limit shortens the list of keys, not the count: the search is still complete with 5 of
    // 256 listed.
    EXPECT_TRUE(json["complete"].toBool());
    EXPECT_EQ(json["keys"].toArray().size(), 5);

    const ProgramResult plain = run_program({"crib", "--limit", "2", "--plaintext", text, text});
    EXPECT_TRUE(plain.out.starts_with(
        "256 grilles of size 2 fit (clockwise, forwards); the first 2 are listed (--limit):\n"))
        << plain.out;
}

// A seeded encryption of two blocks at the largest size, backwards and turned
// counterclockwise, gives its key back from its prepared text.
TEST(Crib, RecoversTheKeyOfAnEncryption) {
    // Both commands get the same convention, because crib lists grilles only for the direction and
    // reading it is asked for.
    const std::vector<std::string> convention{"--turn", "counterclockwise", "--reverse"};
    std::vector<std::string> encrypt{"encrypt", "--json", "--size", "15", "--seed", "99"};
    encrypt.insert(encrypt.end(), convention.begin(), convention.end());
    // These 1,027 characters overflow one block of 30 x 30 = 900, so the cryptogram takes two. The
    // first block is all x and fits any grille; only the second can single out the key.
    encrypt.push_back(std::string(1000, 'x') + " and a few words at the end");
    const ProgramResult encrypted = run_program(encrypt);
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    QJsonObject made;
    ASSERT_TRUE(parse_json_line(
        encrypted.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, made));
    ASSERT_EQ(made["cryptogram"].toString().size(), 1800);

    // The prepared text is what the cryptogram holds once spaces are replaced and the blocks are
    // filled up, so it is passed here instead of the typed text.
    std::vector<std::string> crib{"crib", "--json", "--plaintext",
                                  made["prepared_text"].toString().toStdString()};
    crib.insert(crib.end(), convention.begin(), convention.end());
    const ProgramResult found = run_program(crib, made["cryptogram"].toString().toStdString());
    ASSERT_EQ(found.exit_code, 0) << found.err;
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(found.out, crib_fields, json));
    EXPECT_EQ(json["size"].toInt(), 15);
    EXPECT_TRUE(json["reverse"].toBool());
    EXPECT_EQ(json["keys"].toArray().size(), 1);
    EXPECT_EQ(json["keys"].toArray().first().toString(), made["key"].toString());
}

}  // namespace
}  // namespace velmar::cli_test
