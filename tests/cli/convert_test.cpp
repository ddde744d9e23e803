// convert: one grille in every notation and start position.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <cmath>
#include <string>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// Runs the program's convert command on grilles written as bits, cell numbers or digits and checks
// the notation that comes out. A table of Conversion rows feeds one parameterized test, which runs
// each row twice: first for the plain line, then with --json added to the same arguments. Both
// runs must give the same key, and the JSON must also give the matching bits and size.
struct Conversion {
    const char* name;
    std::vector<std::string> arguments;
    std::string key;
    // Bits of the grille as written out, so a row with --start 1 holds the turned grille, not the
    // one passed in. The length also gives the expected size.
    std::string bits;
};

class Convert : public ::testing::TestWithParam<Conversion> {};

TEST_P(Convert, WritesTheGrilleInTheAskedNotation) {
    const Conversion& row = GetParam();
    std::vector<std::string> arguments{"convert"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const ProgramResult plain = run_program(arguments);
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    EXPECT_EQ(plain.out, row.key + "\n");

    arguments.push_back("--json");
    const ProgramResult json = run_program(arguments);
    ASSERT_EQ(json.exit_code, 0) << json.err;
    QJsonObject object;
    ASSERT_TRUE(parse_json_line(json.out, {"key", "bits", "size", "side", "centre"}, object));
    EXPECT_EQ(object["key"].toString().toStdString(), row.key);
    EXPECT_EQ(object["bits"].toString().toStdString(), row.bits);
    // The bits cover a square board of twice the size per side: 16 bits give 4 / 2 = 2, and 36
    // give 6 / 2 = 3.
    EXPECT_EQ(object["size"].toInt(), static_cast<int>(std::sqrt(row.bits.size()) / 2));
}

// Holes at cells 3, 6, 9 and 16, counted from 1 row by row. In the digits form these cells hold 1,
// and the cells opened by the next turn hold 2.
const std::string bits = "0010010010000001";

INSTANTIATE_TEST_SUITE_P(
    Rows, Convert,
    ::testing::Values(
        Conversion{"bits_to_numbers", {"--key", bits, "--to", "numbers"}, "3,6,9,16", bits},
        Conversion{
            "numbers_to_digits", {"--key", "3 6 9 16", "--to", "digits"}, "3214412314322341", bits},
        Conversion{"digits_counterclockwise_to_bits",
                   {"--key", "3412214312344321", "--to", "bits", "--turn", "counterclockwise"},
                   bits,
                   bits},
        // Start 1 clockwise: the key turned once, holes 2 7 12 13.
        Conversion{"start_one",
                   {"--key", bits, "--to", "numbers", "--start", "1"},
                   "2,7,12,13",
                   "0100001000011000"},
        Conversion{"start_one_counterclockwise",
                   {"--key", bits, "--to", "numbers", "--start", "1", "--turn", "counterclockwise"},
                   "4,5,10,15",
                   "0001100001000010"},
        Conversion{
            "six_by_six_counterclockwise",
            {"--key", "1,5,8,12,13,16,23,28,34", "--to", "digits", "--turn", "counterclockwise"},
            "123414213241132122443413324134232143",
            "100010010001100100000010000100000100"}),
    RowName());

}  // namespace
}  // namespace velmar::cli_test
