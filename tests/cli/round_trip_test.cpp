// Seeded encryptions through the program: the key is a turning grille, the
// cryptogram holds the prepared text, and decrypting gives that text back.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

const QString padding_alphabet = QStringLiteral("Abcdefghijklmnopqrstuvwxyz0123456789");

// Holes of the key as (column, row), row by row.
std::vector<std::pair<int, int>> holes_of(const QString& key, int side) {
    std::vector<std::pair<int, int>> holes;
    // Cell k lies in column k % side and row k / side: with side 4, k = 6 is (2, 1). Anything but
    // '1' counts as closed, so the caller checks length and characters first.
    for (int k = 0; k < key.size(); ++k)
        if (key[k] == u'1') holes.emplace_back(k % side, k / side);
    return holes;
}

// The holes in the grille's four positions, each a quarter turn clockwise
// ((c, r) -> (2N - 1 - r, c)) from the one before, cover every cell once.
::testing::AssertionResult covers_board_in_four_positions(const QString& key, int n) {
    const int side = 2 * n;
    if (key.size() != side * side)
        return ::testing::AssertionFailure() << "key has " << key.size() << " characters";
    if (std::any_of(key.begin(), key.end(), [](QChar ch) { return ch != u'0' && ch != u'1'; }))
        return ::testing::AssertionFailure() << "key holds more than 0 and 1";
    auto holes = holes_of(key, side);
    // Turning splits an even board into n * n groups of four cells, and a turning grille opens one
    // cell of each: 4 holes for n = 2.
    if (static_cast<int>(holes.size()) != n * n)
        return ::testing::AssertionFailure() << holes.size() << " holes instead of " << n * n;
    // n * n holes in four positions make 4 * n * n insertions, as many as the board has cells. If
    // none repeats, every cell is covered, so the set's size needs no check at the end.
    std::set<std::pair<int, int>> covered;
    for (int position = 0; position < 4; ++position) {
        for (auto& [c, r] : holes) {
            if (!covered.insert({c, r}).second)
                return ::testing::AssertionFailure()
                       << "cell (" << c << ", " << r << ") open in two positions";
            // The pair on the right takes both old values before either is assigned. The holes
            // turn in place; on side 4 one goes (2, 0), (3, 2), (1, 3), (0, 1).
            std::tie(c, r) = std::pair{side - 1 - r, c};
        }
    }
    return ::testing::AssertionSuccess();
}

struct RoundTrip {
    const char* name;
    std::vector<std::string> options;  // size and seed
    // The size the JSON must report: that of --size in options, or the default 5 where the row
    // gives only a seed.
    int size;
    std::string text;  // UTF-8
    // Goes to all three runs of the row, so decrypting meets the same locale as encrypting.
    std::vector<std::string> environment;
};

class SeededEncryption : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(SeededEncryption, GivesGrilleKeyAndDecryptsToPreparedText) {
    const RoundTrip& row = GetParam();
    // --json must stay the second element: the plain run further down removes it by position.
    std::vector<std::string> arguments{"encrypt", "--json"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    arguments.push_back(row.text);
    const ProgramResult encrypted = run_program(arguments, {}, row.environment);
    ASSERT_EQ(encrypted.exit_code, 0) << encrypted.err;
    EXPECT_EQ(encrypted.err, "");
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(
        encrypted.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, json));

    EXPECT_EQ(json["size"].toInt(), row.size);
    const QString key = json["key"].toString();
    const QString cryptogram = json["cryptogram"].toString();
    const QString prepared = json["prepared_text"].toString();
    EXPECT_TRUE(covers_board_in_four_positions(key, row.size));

    // The source with its spaces as '_', then padding only from the alphabet.
    const QString source = QString::fromStdString(row.text);
    // One block, (2N)² cells: size 5 holds 100, so the 17 characters of " meet me at noon " leave
    // 83 for padding. The length is asserted before the text is cut into source and padding.
    const int capacity = 4 * row.size * row.size;
    ASSERT_EQ(prepared.size(), capacity);
    EXPECT_EQ(prepared.left(source.size()), QString(source).replace(u' ', u'_'));
    for (const QChar ch : prepared.mid(source.size()))
        EXPECT_TRUE(padding_alphabet.contains(ch)) << "padding " << QString(ch).toStdString();
    // The cryptogram is the prepared text in another order.
    QString sorted_cryptogram = cryptogram, sorted_prepared = prepared;
    std::sort(sorted_cryptogram.begin(), sorted_cryptogram.end());
    std::sort(sorted_prepared.begin(), sorted_prepared.end());
    // Equal once sorted means the same characters equally often, whatever their order; the copies
    // leave the originals for the runs below.
    EXPECT_EQ(sorted_cryptogram, sorted_prepared);

    // The plain form of the same seeded run: key and cryptogram on two lines.
    arguments.erase(arguments.begin() + 1);
    const ProgramResult plain = run_program(arguments, {}, row.environment);
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    // Only the fixed seed makes this second encryption comparable with the first.
    EXPECT_EQ(plain.out, (key + u'\n' + cryptogram + u'\n').toStdString());

    const ProgramResult decrypted = run_program(
        {"decrypt", "--key", key.toStdString(), cryptogram.toStdString()}, {}, row.environment);
    ASSERT_EQ(decrypted.exit_code, 0) << decrypted.err;
    EXPECT_EQ(decrypted.err, "");
    // Decrypting returns the prepared text, so the '_' and the padding stay in.
    EXPECT_EQ(decrypted.out, prepared.toStdString() + "\n");
}

// The rows take the edges: 16 characters fill size 2 with no padding, while "x" in size 15 leaves
// 899 of 900 cells to it, under the largest 64-bit seed.
INSTANTIATE_TEST_SUITE_P(
    Rows, SeededEncryption,
    ::testing::Values(
        RoundTrip{
            "smallest_size_full_text", {"--size", "2", "--seed", "1"}, 2, "Sixteen letters!", {}},
        RoundTrip{"default_size_with_spaces", {"--seed", "42"}, 5, " meet me at noon ", {}},
        RoundTrip{"largest_size_largest_seed",
                  {"--size", "15", "--seed", "18446744073709551615"},
                  15,
                  "x",
                  {}},
        RoundTrip{"cyrillic_under_c_locale",
                  {"--size", "3", "--seed", "7"},
                  3,
                  "Привет, мир",
                  {"LC_ALL=C", "LANG=C"}}),
    RowName());

TEST(Seed, SameSeedSameOutputNoSeedNew) {
    const ProgramResult first = run_program({"encrypt", "--seed", "2024", "same text"});
    const ProgramResult second = run_program({"encrypt", "--seed", "2024", "same text"});
    ASSERT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(first.out, second.out);

    // 4^25 grilles and 36^91 paddings at size 5: two equal runs would be a fault.
    const ProgramResult unseeded = run_program({"encrypt", "same text"});
    const ProgramResult another = run_program({"encrypt", "same text"});
    ASSERT_EQ(unseeded.exit_code, 0) << unseeded.err;
    // "same text" has 9 characters, which leaves 91 of the 100 cells to padding. The comparison
    // with first also shows that a run without a seed does not fall back on 2024.
    EXPECT_NE(unseeded.out, another.out);
    EXPECT_NE(unseeded.out, first.out);
}

struct StandardInput {
    const char* name;
    std::string input;
    // Also what the prepared text must begin with. The rows have no spaces, which would come back
    // as '_', while line breaks are expected unchanged.
    std::string text;  // what the argument form takes for the same source
};

class EncryptStandardInput : public ::testing::TestWithParam<StandardInput> {};

TEST_P(EncryptStandardInput, ReadsTextWithoutOneTrailingLineBreak) {
    const StandardInput& row = GetParam();
    // The seed is fixed so that the piped and the given text draw the same grille and padding; any
    // difference in output then comes from how the text was read.
    const std::vector<std::string> options{"encrypt", "--size", "2", "--seed", "9", "--json"};
    const ProgramResult piped = run_program(options, row.input);
    std::vector<std::string> with_argument = options;
    with_argument.push_back(row.text);
    const ProgramResult given = run_program(with_argument);
    ASSERT_EQ(piped.exit_code, 0) << piped.err;
    ASSERT_EQ(given.exit_code, 0) << given.err;
    EXPECT_EQ(piped.out, given.out);
    QJsonObject json;
    ASSERT_TRUE(parse_json_line(
        piped.out, {"size", "side", "centre", "key", "cryptogram", "prepared_text"}, json));
    EXPECT_TRUE(json["prepared_text"].toString().startsWith(QString::fromStdString(row.text)));
}

// At most one break goes, and a carriage return with its line feed counts as one: "abc\n\n" keeps
// its first line feed, and the break inside "a\r\nb\n" stays whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncryptStandardInput,
    ::testing::Values(StandardInput{"no_line_break", "abc", "abc"},
                      StandardInput{"line_feed", "abc\n", "abc"},
                      StandardInput{"carriage_return_line_feed", "abc\r\n", "abc"},
                      StandardInput{"only_one_line_break_dropped", "abc\n\n", "abc\n"},
                      StandardInput{"inner_line_breaks_kept", "a\r\nb\n", "a\r\nb"}),
    RowName());

}  // namespace
}  // namespace velmar::cli_test
