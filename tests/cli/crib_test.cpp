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

const QStringList crib_fields{"keys", "centres", "side",  "size",    "centre",
                              "turn", "reverse", "count", "complete"};
const std::string a_to_p = "ABCDEFGHIJKLMNOP";

TEST(Crib, FindsTheWindowExampleTypedInGroups) {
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
    const ProgramResult decrypted = run_program(
        {"decrypt", "--key", "1 3 5 8 16 20 23 25 33", "WBOHWEIYANUOTWNOAIEUBFARRXUOOLXUETOD"});
    ASSERT_EQ(decrypted.exit_code, 0) << decrypted.err;
    EXPECT_EQ(decrypted.out, plain + "\n");
}

TEST(Crib, CounterclockwiseCryptogramNamesTheDirectionThatFits) {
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
    EXPECT_EQ(json["count"].toString(), "1");
    EXPECT_TRUE(json["complete"].toBool());
}

TEST(Crib, NoDirectionOrReadingFits) {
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
    const std::vector<std::string> convention{"--turn", "counterclockwise", "--reverse"};
    std::vector<std::string> encrypt{"encrypt", "--json", "--size", "15", "--seed", "99"};
    encrypt.insert(encrypt.end(), convention.begin(), convention.end());
    encrypt.push_back(std::string(1000, 'x') + " and a few words at the end");
    const ProgramResult encrypted = run_program(encrypt);
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    QJsonObject made;
    ASSERT_TRUE(parse_json_line(
        encrypted.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, made));
    ASSERT_EQ(made["cryptogram"].toString().size(), 1800);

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

// Boards of odd side, from the independent reference's fixture: the texts' lengths tell the
// side and whether the centre is cut out, and without --centre both rules are searched.
struct OddCrib {
    const char* name;
    std::vector<std::string> options;
    std::string plaintext, cryptogram;
    std::string out;
};

class OddBoardCrib : public ::testing::TestWithParam<OddCrib> {};

TEST_P(OddBoardCrib, FindsTheReferenceKey) {
    const OddCrib& c = GetParam();
    std::vector<std::string> arguments{"crib", "--plaintext", c.plaintext};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back(c.cryptogram);
    const ProgramResult result = run_program(arguments);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Reference, OddBoardCrib,
    ::testing::Values(
        OddCrib{"centre_read_first",
                {},
                "MPNYGRAEJ",
                "ERMYPJANG",
                "1 grille of side 3 fits (clockwise, forwards, centre read first):\n001010010\n"},
        OddCrib{"centre_read_last_backwards",
                {"--turn", "counterclockwise", "--reverse"},
                "JMIOYZSKG",
                "YSZOIGMJK",
                "1 grille of side 3 fits (counterclockwise, backwards, centre read last):\n"
                "000011001\n"},
        // The null in the covered centre is any letter, and not compared.
        OddCrib{"centre_not_cut_out",
                {"--reverse", "--side", "7"},
                "IYUKUOPNJNSTGWHRBMQCBXQLIUNDITNLHTWGGQUPNGZHZSID",
                "GTDISWLZTHSLQHNZNTXBIJCGKQNDNPUPOMNBQUUKURGYHWGII",
                "1 grille of side 7 fits (clockwise, backwards, centre not cut out):\n"
                "0011100100000101000000010010011000001000001000000\n"}),
    RowName());

// One letter throughout on a 3 x 3 board: every grille fits under both rules, and each key is
// listed with its own; --centre keeps to one.
TEST(Crib, OddBoardOfOneLetterListsEachKeyWithItsRule) {
    const std::string text(9, 'E');
    const ProgramResult both = run_program({"crib", "--json", "--plaintext", text, text});
    ASSERT_EQ(both.exit_code, 0) << both.err;
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(both.out, crib_fields, json));
    EXPECT_EQ(json["side"].toInt(), 3);
    EXPECT_TRUE(json["size"].isNull());
    EXPECT_EQ(json["count"].toString(), "32");
    EXPECT_TRUE(json["centre"].isNull());  // the keys differ in it
    const QJsonArray centres = json["centres"].toArray();
    ASSERT_EQ(centres.size(), 32);
    EXPECT_EQ(centres.first().toString(), "first");
    EXPECT_EQ(centres.last().toString(), "last");

    const ProgramResult text_out =
        run_program({"crib", "--limit", "17", "--plaintext", text, text});
    EXPECT_TRUE(
        text_out.out.starts_with("32 grilles of side 3 fit (clockwise, forwards, centre "
                                 "read first or last); the first 17 are listed"))
        << text_out.out;
    // 16 grilles read it first, then the first of those that read it last.
    std::size_t first = 0;
    for (std::size_t at = 0;
         (at = text_out.out.find(" (centre read first)\n", at)) != std::string::npos; ++at)
        ++first;
    EXPECT_EQ(first, 16u);
    EXPECT_TRUE(text_out.out.ends_with("0 (centre read last)\n") ||
                text_out.out.ends_with("1 (centre read last)\n"))
        << text_out.out;

    const ProgramResult last =
        run_program({"crib", "--json", "--centre", "last", "--plaintext", text, text});
    ASSERT_TRUE(parse_json_line(last.out, crib_fields, json));
    EXPECT_EQ(json["count"].toString(), "16");
    EXPECT_EQ(json["centre"].toString(), "last");

    // Eight letters beside nine: the centre is covered, and its null is not compared.
    const ProgramResult covered =
        run_program({"crib", "--json", "--limit", "2", "--plaintext", "EEEEEEEE", "EEEEXEEEE"});
    ASSERT_TRUE(parse_json_line(covered.out, crib_fields, json)) << covered.err;
    EXPECT_EQ(json["count"].toString(), "16");
    EXPECT_EQ(json["centre"].toString(), "none");
    EXPECT_EQ(json["centres"].toArray(), (QJsonArray{"none", "none"}));
    EXPECT_EQ(json["keys"].toArray().first().toString().at(4), '0');
}

TEST(Crib, EvenBoardJsonHasItsSideAndNoCentre) {
    const ProgramResult found =
        run_program({"crib", "--json", "--plaintext", a_to_p, "IEAMNBFJCOKGHLPD"});
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(found.out, crib_fields, json));
    EXPECT_EQ(json["side"].toInt(), 4);
    EXPECT_EQ(json["size"].toInt(), 2);
    EXPECT_TRUE(json["centre"].isNull());
    EXPECT_EQ(json["centres"].toArray(), QJsonArray{QJsonValue()});
}

// No grille on an odd board: the message names the centre rule searched, and the other rule
// when it fits.
TEST(Crib, OddBoardWithoutGrilleNamesTheCentreRule) {
    const ProgramResult last =
        run_program({"crib", "--centre", "last", "--plaintext", "MPNYGRAEJ", "ERMYPJANG"});
    EXPECT_EQ(last.exit_code, 1);
    EXPECT_EQ(last.err,
              "velmar-grille-cli: no grille of side 3 turns the plaintext into the cryptogram "
              "(clockwise, forwards, centre read last); grilles fit with the centre read first "
              "(see --centre)\n");
    const ProgramResult none = run_program({"crib", "--plaintext", "MPNYGRAEJ", "ERMYPJANQ"});
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_EQ(none.err,
              "velmar-grille-cli: no grille of side 3 turns the plaintext into the cryptogram "
              "(clockwise, forwards, centre read first or last); no other direction or reading "
              "fits either\n");
}

// The lengths that fit no board, or not the side asked, are told with the board they fit.
TEST(Crib, OddBoardLengthsAreCheckedAgainstTheSide) {
    struct Case {
        std::vector<std::string> options;
        std::string plaintext, cryptogram, err;
    };
    const std::vector<Case> cases{
        {{"--side", "5"},
         std::string(48, 'A'),
         std::string(49, 'A'),
         "the plaintext has 48 characters and the cryptogram 49 (white space left out): 1 block "
         "of side 7 with its centre not cut out, not of side 5"},
        {{},
         std::string(47, 'A'),
         std::string(49, 'A'),
         "the plaintext has 47 characters and the cryptogram 49 (white space left out): give the "
         "whole plaintext, padding included; with the centre of side 7 not cut out, the "
         "plaintext of 1 block has 48 characters"},
        {{"--side", "3"},
         std::string(15, 'A'),
         std::string(18, 'A'),
         "the plaintext has 15 characters and the cryptogram 18 (white space left out): give the "
         "whole plaintext, padding included; with the centre of side 3 not cut out, the "
         "plaintext of 2 blocks has 16 characters"},
        {{"--side", "7"},
         std::string(48, 'A'),
         std::string(48, 'A'),
         "the texts have 48 characters, not a whole number of blocks of 49 for side 7; they fill "
         "size 2; with the centre of side 7 not cut out, the plaintext has 48 characters a block "
         "and the cryptogram 49"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"crib", "--plaintext", c.plaintext};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(c.cryptogram);
        const ProgramResult result = run_program(arguments);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "velmar-grille-cli: " + c.err + "\n");
    }
}

}  // namespace
}  // namespace velmar::cli_test
