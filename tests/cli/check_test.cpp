// check: the diagnosis of keys, as text and as JSON, and its exit code.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// Runs the program on one key at a time and compares its answer with rows worked out beforehand.
// The first table checks validity, size, holes and groups, the second the exact wording of the
// faults; both pass the output through parse_json_line with this list of fields before looking at
// single values. The last two tests leave out --json and read the report as plain text.
const QStringList check_fields{"valid",
                               "size",
                               "side",
                               "centre",
                               "holes",
                               "groups_without_hole",
                               "groups_with_several_holes",
                               "notation",
                               "faults"};

// One key and the diagnosis expected of it; validity and the presence of faults have no field,
// since the test derives both from exit_code.
struct Checked {
    const char* name;
    std::vector<std::string> options;
    int exit_code;
    // JSON null, written QJsonValue(), where the key fits no board, as with the five bits of
    // 00100.
    QJsonValue size;
    int holes;
    std::string without_hole;  // the JSON of the groups
    std::string several_holes;
};

// The compact form has no spaces, and the expected strings must match that. A value that is not an
// array also comes out as "[]".
std::string compact(const QJsonValue& value) {
    return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact).toStdString();
}

class Check : public ::testing::TestWithParam<Checked> {};

TEST_P(Check, GivesTheDiagnosisAndItsExitCode) {
    const Checked& row = GetParam();
    std::vector<std::string> arguments{"check", "--json"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    const ProgramResult result = run_program(arguments);
    EXPECT_EQ(result.exit_code, row.exit_code) << result.err;
    // A faulty key is still an answered question: the diagnosis goes to standard output, and
    // standard error stays empty even with exit code 1.
    EXPECT_EQ(result.err, "");
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(result.out, check_fields, json));
    EXPECT_EQ(json["valid"].toBool(), row.exit_code == 0);
    EXPECT_EQ(json["size"], row.size);
    EXPECT_EQ(json["holes"].toInt(), row.holes);
    EXPECT_EQ(compact(json["groups_without_hole"]), row.without_hole);
    EXPECT_EQ(compact(json["groups_with_several_holes"]), row.several_holes);
    EXPECT_EQ(json["faults"].toArray().isEmpty(), row.exit_code == 0);
}

// A list of one group: [row, column] pairs counted from 1, clockwise from the top left of a 4 x 4
// board.
const std::string corners = "[[[1,1],[1,4],[4,4],[4,1]]]";

// The valid key has holes 3, 6, 9 and 16. Clearing bit 16 empties the corner group; moving hole 3
// to cell 1 keeps four holes, but puts two in the corners and none in the group of cell 3, which a
// count of holes alone would miss.
INSTANTIATE_TEST_SUITE_P(
    Rows, Check,
    ::testing::Values(
        Checked{"valid_bits", {"--key", "0010010010000001"}, 0, 2, 4, "[]", "[]"},
        Checked{"valid_numbers", {"--key", "16, 9, 6, 3"}, 0, 2, 4, "[]", "[]"},
        Checked{"valid_digits_counterclockwise",
                {"--turn", "counterclockwise", "--key", "3412214312344321"},
                0,
                2,
                4,
                "[]",
                "[]"},
        Checked{"no_hole_in_a_group", {"--key", "0010010010000000"}, 1, 2, 3, corners, "[]"},
        Checked{"two_holes_and_none",
                {"--key", "1000010010000001"},
                1,
                2,
                4,
                "[[[2,1],[1,3],[3,4],[4,2]]]",
                corners},
        Checked{"wrong_length", {"--key", "00100"}, 1, QJsonValue(), 0, "[]", "[]"},
        Checked{"empty_key", {"--key", ""}, 1, QJsonValue(), 0, "[]", "[]"},
        Checked{"size_one", {"--key", "0010"}, 0, 1, 1, "[]", "[]"}),
    RowName());

struct Faults {
    const char* name;
    std::string key;
    std::vector<std::string> faults;  // the whole list, in order
};

class CheckFaults : public ::testing::TestWithParam<Faults> {};

// Every fault is named once, in words; one that only the key's writing shows (the grille it
// gives may be whole) counts as much as the grille's.
TEST_P(CheckFaults, NamesEveryFaultOnce) {
    const ProgramResult result = run_program({"check", "--json", "--key", GetParam().key});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(result.out, check_fields, json));
    std::vector<std::string> faults;
    for (const QJsonValue& fault : json["faults"].toArray())
        faults.push_back(fault.toString().toStdString());
    // Whole lists are compared, so a fault given twice or in another order fails too.
    EXPECT_EQ(faults, GetParam().faults);
}

// In 3514412314322341 the 1s stand at cells 3, 6, 9 and 16, a whole grille, so the 5 is the only
// fault. The number 200 gives no hole and a repeated 3 gives one, hence the wrong hole counts that
// follow.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckFaults,
    ::testing::Values(
        Faults{"words",
               "hello world",
               {"the key holds characters no notation uses: 'h', 'e', 'l', 'o', 'w', 'r', 'd'"}},
        Faults{"empty", "", {"the key is empty"}},
        Faults{"a_5_in_digits",
               "3514412314322341",
               {"the digit 5 at row 1, column 2 is outside 1 to 4"}},
        Faults{"a_number_beyond_the_board",
               "3,6,9,200",
               {"the number 200 is outside the board's 16 cells",
                "the key has 3 holes; a grille of size 2 has 4",
                "1 group has no hole, so its cells are never read: (1,1) (1,4) (4,4) (4,1)"}},
        Faults{"a_number_repeated",
               "3,3,3,16",
               {"the number 3 is given 3 times", "the key has 2 holes; a grille of size 2 has 4",
                "2 groups have no hole, so their cells are never read: (1,2) (2,4) (4,3) (3,1); "
                "(2,2) (2,3) (3,3) (3,2)"}}),
    RowName());

// The bits break into rows 0010, 0100, 1000 and 0000. The corners print as - because no turn
// brings a hole over them, while some turn opens each cell printed as a dot.
TEST(CheckText, SaysWhatIsWrongWhereAndDrawsTheBoard) {
    const ProgramResult result = run_program({"check", "--key", "0010010010000000"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out,
              "not a valid grille (size 2, 3 holes, written in bits)\n"
              "- the key has 3 holes; a grille of size 2 has 4\n"
              "- 1 group has no hole, so its cells are never read: (1,1) (1,4) (4,4) (4,1)\n"
              "    1234\n"
              "  1 -.O-\n"
              "  2 .O..\n"
              "  3 O...\n"
              "  4 -..-\n"
              "O hole, . covered, - never read (a group without hole)\n");
}

// The x has index 10 = 2 * 4 + 2, so row 3, column 3 counted from 1. A single stray character is
// reported with its place; the several in "hello world" are not.
TEST(CheckText, NamesTheCharactersOutsideTheNotation) {
    const ProgramResult result = run_program({"check", "--key", "0010010010x00001"});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(
        result.out.find("- the key holds a character no notation uses: 'x' at row 3, column 3"),
        std::string::npos)
        << result.out;
}

}  // namespace
}  // namespace velmar::cli_test
