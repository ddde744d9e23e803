// velmar-grille-cli print, run as a process: the key in each notation and
// start position gives the holes where they belong on the rendered page, the
// cryptogram adds its pages, and bad command lines write nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/print/rendered_page.h"
#include "tests/print/sheet_fixture.h"
#include "window/print/sheet_layout.h"

namespace velmar::print {
namespace {

struct CliRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

CliRun run_cli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(VELMAR_CLI_PATH), arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// The cells (row-major indices) that show grey on the grille page.
std::set<int> grey_cells(const print_test::RenderedPage& page, int cells, double cell) {
    const SheetLayout layout = *layout_sheet(cells, cell);
    std::set<int> holes;
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column)
            if (print_test::cell_grey(page, layout, row, column) < 230)
                holes.insert(row * cells + column);
    return holes;
}

struct KeyCase {
    const char* name;
    QStringList arguments;
    std::set<int> holes;  // 0-based, row order on the 4 x 4 board
};

void PrintTo(const KeyCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintedKey : public testing::TestWithParam<KeyCase> {};

TEST_P(PrintedKey, HolesOnThePageAreTheKeysFirstPosition) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grille.pdf"));
    const CliRun run = run_cli(QStringList{QStringLiteral("print"), QStringLiteral("--output"),
                                           path, QStringLiteral("--cell"), QStringLiteral("15")} +
                               GetParam().arguments);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "grille.pdf: grille of size 2, 1 page, 15 mm cells\n");
    EXPECT_EQ(run.err, "");
    const auto pages = print_test::render_pdf(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(grey_cells(pages.front(), 4, 15.0), GetParam().holes);
    // The PDF names the command line as the program that made it (UTF-16 after its mark).
    QFile sheet(path);
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    QByteArray creator("/Creator (\xFE\xFF");
    for (const char c : std::string("velmar-grille-cli"))
        creator.append('\0').append(c);
    EXPECT_TRUE(sheet.readAll().contains(creator.append(')')));
}

const QString bits = QString::fromLatin1(print_test::readme_key);

INSTANTIATE_TEST_SUITE_P(
    Notations, PrintedKey,
    testing::Values(
        KeyCase{"bits", {QStringLiteral("--key"), bits}, print_test::readme_holes},
        KeyCase{"numbers",
                {QStringLiteral("--key"), QStringLiteral("3,6,9,16")},
                print_test::readme_holes},
        // A quarter turn clockwise carries column c, row r to column 3 - r, row c;
        // holes (2,0) (1,1) (0,2) (3,3) go to (3,2) (2,1) (1,0) (0,3).
        KeyCase{"start_1",
                {QStringLiteral("--key"), bits, QStringLiteral("--start"), QStringLiteral("1")},
                {2 * 4 + 3, 1 * 4 + 2, 0 * 4 + 1, 3 * 4 + 0}},
        // Counterclockwise, column c, row r goes to column r, row 3 - c.
        KeyCase{"start_1_counterclockwise",
                {QStringLiteral("--key"), bits, QStringLiteral("--start"), QStringLiteral("1"),
                 QStringLiteral("--turn"), QStringLiteral("counterclockwise")},
                {1 * 4 + 0, 2 * 4 + 1, 3 * 4 + 2, 0 * 4 + 3}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PrintCommand, CryptogramOfTwoBlocksAddsTwoBoardPages) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    const CliRun run = run_cli({QStringLiteral("print"), QStringLiteral("--key"), bits,
                                QStringLiteral("--output"), path, QStringLiteral("--cryptogram"),
                                QStringLiteral("IEAMNBFJCOKGHLPDIEAMNBFJCOKGHLPD")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "sheet.pdf: grille of size 2, 3 pages, 10 mm cells\n");
    EXPECT_EQ(print_test::render_pdf(path).size(), 3u);
}

// Keys of odd side, from the independent reference's fixture: the sheet names the board and
// cuts the holes of the key, a cut-out centre among them; a digits key's centre digit 4 reads
// it last, which the centre's mark shows apart from a first; a covered centre stays card.
TEST(PrintCommand, OddBoardsCutTheirCentreAndMarkItsReading) {
    QTemporaryDir folder;
    struct Case {
        QStringList arguments;
        int side;
        std::set<int> holes;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("--key"), QStringLiteral("001010010")}, 3, {2, 4, 7}},
        {{QStringLiteral("--key"), QStringLiteral("322341441"), QStringLiteral("--turn"),
          QStringLiteral("counterclockwise")},
         3,
         {4, 5, 8}},
        {{QStringLiteral("--key"),
          QStringLiteral("0011100100000101000000010010011000001000001000000"),
          QStringLiteral("--side"), QStringLiteral("7")},
         7,
         {2, 3, 4, 7, 13, 15, 23, 26, 29, 30, 36, 42}},
    };
    std::vector<QImage> centres;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        const QString path = folder.filePath(QStringLiteral("odd%1.pdf").arg(k));
        const CliRun run =
            run_cli(QStringList{QStringLiteral("print"), QStringLiteral("--output"), path,
                                QStringLiteral("--cell"), QStringLiteral("15")} +
                    c.arguments);
        ASSERT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out, "odd" + std::to_string(k) + ".pdf: grille of side " +
                               std::to_string(c.side) + ", 1 page, 15 mm cells\n");
        const auto pages = print_test::render_pdf(path);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(grey_cells(pages.front(), c.side, 15.0), c.holes) << k;
        const SheetLayout layout = *layout_sheet(c.side, 15.0);
        const int m = c.side / 2;
        const print_test::RenderedPage& page = pages.front();
        centres.push_back(page.image().copy(page.pixel(layout.cell_left(m) + 0.3 * layout.cell),
                                            page.pixel(layout.cell_top(m) + 0.3 * layout.cell),
                                            page.pixel(0.4 * layout.cell),
                                            page.pixel(0.4 * layout.cell)));
    }
    EXPECT_NE(centres[0], centres[1]);  // the centre read first, then last
}

TEST(PrintCommand, OddBoardCryptogramTakesBlocksOfSideSquared) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("odd.svg"));
    const CliRun run =
        run_cli({QStringLiteral("print"), QStringLiteral("--key"), QStringLiteral("001010010"),
                 QStringLiteral("--output"), path, QStringLiteral("--cryptogram"),
                 QStringLiteral("ERMYPJANGERMYPJANG")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "odd.svg: grille of side 3, 3 pages, 10 mm cells\n");
}

struct RefusalCase {
    const char* name;
    QStringList arguments;  // after "print"; OUT stands for the file to write
    int exit_code;
    const char* message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PrintRefusal, ExplainsAndWritesNothing) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.pdf"));
    QStringList arguments{QStringLiteral("print")};
    for (const QString& argument : GetParam().arguments)
        arguments << (argument == QLatin1String("OUT") ? path : argument);
    const CliRun run = run_cli(arguments);
    EXPECT_EQ(run.exit_code, GetParam().exit_code) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PrintRefusal,
    testing::Values(
        RefusalCase{"no_output", {QStringLiteral("--key"), bits}, 2, "Missing --output"},
        RefusalCase{
            "no_key", {QStringLiteral("--output"), QStringLiteral("OUT")}, 2, "Missing --key"},
        RefusalCase{"png_output",
                    {QStringLiteral("--key"), bits, QStringLiteral("--output"),
                     QStringLiteral("grille.png")},
                    2,
                    "ending in .pdf or .svg"},
        RefusalCase{"cell_too_large",
                    {QStringLiteral("--key"), bits, QStringLiteral("--output"),
                     QStringLiteral("OUT"), QStringLiteral("--cell"), QStringLiteral("42")},
                    2,
                    "from 3 to 41.5"},
        RefusalCase{"cell_not_a_number",
                    {QStringLiteral("--key"), bits, QStringLiteral("--output"),
                     QStringLiteral("OUT"), QStringLiteral("--cell"), QStringLiteral("1e1")},
                    2,
                    "not '1e1'"},
        RefusalCase{"key_of_no_size",
                    {QStringLiteral("--key"), QStringLiteral("00100"), QStringLiteral("--output"),
                     QStringLiteral("OUT")},
                    1,
                    "has 5 characters"},
        // A card cut from a key that is no valid grille could not work.
        RefusalCase{"key_with_no_hole",
                    {QStringLiteral("--key"), QStringLiteral("0000000000000000"),
                     QStringLiteral("--output"), QStringLiteral("OUT")},
                    1,
                    "velmar-grille-cli: the key is not a valid grille: the key has 0 holes; a "
                    "grille of size 2 has 4"},
        RefusalCase{"key_with_two_holes_in_a_group",
                    {QStringLiteral("--key"), QStringLiteral("1100000000000011"),
                     QStringLiteral("--output"), QStringLiteral("OUT")},
                    1,
                    "the key is not a valid grille"},
        RefusalCase{"cryptogram_short",
                    {QStringLiteral("--key"), bits, QStringLiteral("--output"),
                     QStringLiteral("OUT"), QStringLiteral("--cryptogram"), QStringLiteral("ABC")},
                    1,
                    "at least 16 characters"},
        RefusalCase{
            "cryptogram_not_whole_blocks",
            {QStringLiteral("--key"), bits, QStringLiteral("--output"), QStringLiteral("OUT"),
             QStringLiteral("--cryptogram"), QStringLiteral("IEAMNBFJCOKGHLPDX")},
            1,
            "whole blocks of 16"},
        RefusalCase{"key_of_another_side",
                    {QStringLiteral("--key"), QStringLiteral("001010010"), QStringLiteral("--side"),
                     QStringLiteral("5"), QStringLiteral("--output"), QStringLiteral("OUT")},
                    1,
                    "the key is for a board of side 3"},
        RefusalCase{"centre_digit_against_the_centre_asked",
                    {QStringLiteral("--key"), QStringLiteral("322341441"), QStringLiteral("--turn"),
                     QStringLiteral("counterclockwise"), QStringLiteral("--centre"),
                     QStringLiteral("first"), QStringLiteral("--output"), QStringLiteral("OUT")},
                    1,
                    "has the digit 4"},
        RefusalCase{
            "odd_cryptogram_not_whole_blocks",
            {QStringLiteral("--key"), QStringLiteral("001010010"), QStringLiteral("--output"),
             QStringLiteral("OUT"), QStringLiteral("--cryptogram"), QStringLiteral("ABCDEFGHIJ")},
            1,
            "whole blocks of 9"},
        RefusalCase{"folder_missing",
                    {QStringLiteral("--key"), bits, QStringLiteral("--output"),
                     QStringLiteral("missing/out.svg")},
                    1,
                    "cannot write"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace velmar::print
