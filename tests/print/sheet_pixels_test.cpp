// Sheets written to files and read back as pixels: the grey holes lie exactly
// on the key's cells at real size, and the board page holds each character in
// its cell.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "tests/print/rendered_page.h"
#include "tests/print/sheet_fixture.h"
#include "window/print/grille_sheet.h"
#include "window/print/sheet_layout.h"

namespace velmar::print {
namespace {

using print_test::cell_grey;
using print_test::grille_from_bits;
using print_test::readme_key;
using print_test::render_pdf;
using print_test::render_svg;
using print_test::RenderedPage;

// A valid grille: one hole in every group of four cells that quarter turns
// carry into one another, the turn chosen by a fixed pattern.
PrintedGrille patterned_grille(int n) {
    const int side = 2 * n;
    PrintedGrille grille{side, std::vector<bool>(static_cast<std::size_t>(side * side)), {}};
    for (int row = 0; row < n; ++row)
        for (int column = 0; column < n; ++column) {
            int c = column;
            int r = row;
            for (int turn = (column * 7 + row * 3) % 4; turn > 0; --turn) {
                const int turned = side - 1 - r;
                r = c;
                c = turned;
            }
            grille.holes[static_cast<std::size_t>(r * side + c)] = true;
        }
    return grille;
}

// The same on a board of odd side 2m + 1: the groups' top-left members fill rows 0..m-1 and
// columns 0..m, and the centre is cut out or not.
PrintedGrille patterned_odd_grille(int side, bool centre_cut, bool centre_read_last = false) {
    const int m = side / 2;
    PrintedGrille grille{
        side, std::vector<bool>(static_cast<std::size_t>(side * side)), {}, centre_read_last};
    for (int row = 0; row < m; ++row)
        for (int column = 0; column <= m; ++column) {
            int c = column;
            int r = row;
            for (int turn = (column * 7 + row * 3) % 4; turn > 0; --turn) {
                const int turned = side - 1 - r;
                r = c;
                c = turned;
            }
            grille.holes[static_cast<std::size_t>(r * side + c)] = true;
        }
    grille.holes[static_cast<std::size_t>(m * side + m)] = centre_cut;
    return grille;
}

std::vector<RenderedPage> written_pages(const QString& path, SheetFormat format,
                                        const SheetRequest& request) {
    const auto error = write_sheet(path, format, request);
    EXPECT_FALSE(error) << *error;
    if (error) return {};
    return format == SheetFormat::pdf
               ? render_pdf(path)
               : render_svg(path, SheetLayout::page_width, SheetLayout::page_height);
}

const char* format_name(SheetFormat format) {
    return format == SheetFormat::pdf ? "pdf" : "svg";
}

struct GrilleCase {
    const char* name;
    SheetFormat format;
    PrintedGrille grille;
    double cell;
};

// Rows print by their names, so that CTest's names stay the same from build to build.
void PrintTo(const GrilleCase& row, std::ostream* out) {
    *out << row.name;
}

class GrillePage : public testing::TestWithParam<GrilleCase> {};

TEST_P(GrillePage, HolesAreGreyExactlyOnTheKeysCellsAtRealSize) {
    const GrilleCase& c = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grille.") + format_name(c.format));
    const auto pages = written_pages(path, c.format, {c.grille, c.cell, {}, {}});
    ASSERT_EQ(pages.size(), 1u);
    const RenderedPage& page = pages.front();
    const SheetLayout layout = *layout_sheet(c.grille.cells, c.cell);

    for (int row = 0; row < layout.cells; ++row)
        for (int column = 0; column < layout.cells; ++column) {
            const bool hole = c.grille.holes[static_cast<std::size_t>(row * layout.cells + column)];
            const int grey = cell_grey(page, layout, row, column);
            if (hole)
                EXPECT_TRUE(grey > 150 && grey < 230)
                    << "hole at " << column << "," << row << " has grey " << grey;
            else
                EXPECT_GT(grey, 240) << "card at " << column << "," << row << " has grey " << grey;
        }

    // The cutting line around the card, measured across its middle.
    const auto [left, right] = page.dark_extent(layout.board_top() + layout.board_size() / 2, 100);
    const double card_pixels = layout.card_size / 25.4 * print_test::render_dpi;
    EXPECT_NEAR(right - left, card_pixels, 2.0);
    EXPECT_NEAR(left, layout.card_left / 25.4 * print_test::render_dpi, 2.0);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, GrillePage,
    testing::Values(
        GrilleCase{"size_2_pdf", SheetFormat::pdf, grille_from_bits(readme_key, 4), 20.0},
        GrilleCase{"size_2_svg", SheetFormat::svg, grille_from_bits(readme_key, 4), 20.0},
        GrilleCase{"size_5_pdf", SheetFormat::pdf, patterned_grille(5), 10.0},
        GrilleCase{"size_5_svg", SheetFormat::svg, patterned_grille(5), 10.0},
        GrilleCase{"size_15_pdf", SheetFormat::pdf, patterned_grille(15), 5.5},
        GrilleCase{"side_7_centre_cut_pdf", SheetFormat::pdf, patterned_odd_grille(7, true), 12.0},
        GrilleCase{"side_7_centre_read_last_svg", SheetFormat::svg,
                   patterned_odd_grille(7, true, true), 12.0},
        GrilleCase{"side_7_centre_covered_pdf", SheetFormat::pdf, patterned_odd_grille(7, false),
                   12.0},
        GrilleCase{"side_29_pdf", SheetFormat::pdf, patterned_odd_grille(29, true), 5.5}),
    [](const auto& row) { return std::string(row.param.name); });

class BoardPages : public testing::TestWithParam<SheetFormat> {};

TEST_P(BoardPages, EachBlockOnItsOwnPageWithItsCharactersInTheirCells) {
    // Spaces leave a cell blank: the ink must fall exactly where the text has
    // a character, block by block.
    const std::u16string first = u"A B CDE  FGH IJ ";
    const std::u16string second = u" KL MN  OPQRSTU ";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("board.") + format_name(GetParam()));
    const auto pages = written_pages(path, GetParam(),
                                     {grille_from_bits(readme_key, 4), 20.0, first + second, {}});
    ASSERT_EQ(pages.size(), 3u);
    const SheetLayout layout = *layout_sheet(4, 20.0);
    for (int block = 0; block < 2; ++block) {
        const std::u16string& text = block == 0 ? first : second;
        for (int cell = 0; cell < 16; ++cell) {
            const int column = cell % 4;
            const int row = cell / 4;
            const int darkest = pages[static_cast<std::size_t>(block + 1)].darkest_in(
                layout.cell_left(column) + 0.2 * layout.cell,
                layout.cell_top(row) + 0.2 * layout.cell, 0.6 * layout.cell, 0.6 * layout.cell);
            if (text[static_cast<std::size_t>(cell)] == u' ')
                EXPECT_GT(darkest, 200) << "block " << block + 1 << " cell " << cell + 1;
            else
                EXPECT_LT(darkest, 100) << "block " << block + 1 << " cell " << cell + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, BoardPages, testing::Values(SheetFormat::pdf, SheetFormat::svg),
                         [](const auto& row) { return std::string(format_name(row.param)); });

// The centre of an odd board: cut out, a hole with the position that reads it written in its
// middle (a 1 and a 4 ink it differently); covered, blank card.
TEST_P(BoardPages, OddBoardCentreShowsItsReadingPosition) {
    const SheetFormat format = GetParam();
    const SheetLayout layout = *layout_sheet(5, 20.0);
    const double left = layout.cell_left(2) + 0.3 * layout.cell;
    const double top = layout.cell_top(2) + 0.3 * layout.cell;
    const double middle = 0.4 * layout.cell;
    QTemporaryDir folder;
    std::vector<QImage> centres;
    for (const auto& [centre_cut, position] : {std::pair{true, 1}, {true, 4}, {false, 1}}) {
        const QString path = folder.filePath(
            QStringLiteral("centre%1%2.").arg(centre_cut).arg(position) + format_name(format));
        const auto pages = written_pages(
            path, format, {patterned_odd_grille(5, centre_cut, position == 4), 20.0, {}, {}});
        ASSERT_EQ(pages.size(), 1u);
        const RenderedPage& page = pages.front();
        if (centre_cut) {
            EXPECT_LT(page.darkest_in(left, top, middle, middle), 150) << position;
            const int grey = cell_grey(page, layout, 2, 2);
            EXPECT_TRUE(grey > 150 && grey < 230) << "centre grey " << grey;
        } else {
            EXPECT_GT(page.darkest_in(left, top, middle, middle), 240);
            EXPECT_GT(cell_grey(page, layout, 2, 2), 240);
        }
        centres.push_back(page.image().copy(page.pixel(left), page.pixel(top), page.pixel(middle),
                                            page.pixel(middle)));
    }
    EXPECT_NE(centres[0], centres[1]);
}

// A board of odd side takes its cryptogram in blocks of S², each character in its cell.
TEST_P(BoardPages, OddBoardHoldsItsBlocksOfSideSquared) {
    std::u16string text;
    for (int i = 0; i < 50; ++i)
        text += i % 3 == 1 ? u' ' : static_cast<char16_t>(u'A' + i % 26);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("odd.") + format_name(GetParam()));
    const auto pages =
        written_pages(path, GetParam(), {patterned_odd_grille(5, true), 20.0, text, {}});
    ASSERT_EQ(pages.size(), 3u);
    const SheetLayout layout = *layout_sheet(5, 20.0);
    for (int i = 0; i < 50; ++i) {
        const int column = i % 25 % 5;
        const int row = i % 25 / 5;
        const int darkest = pages[static_cast<std::size_t>(1 + i / 25)].darkest_in(
            layout.cell_left(column) + 0.2 * layout.cell, layout.cell_top(row) + 0.2 * layout.cell,
            0.6 * layout.cell, 0.6 * layout.cell);
        if (text[static_cast<std::size_t>(i)] == u' ')
            EXPECT_GT(darkest, 200) << "character " << i;
        else
            EXPECT_LT(darkest, 100) << "character " << i;
    }
}

TEST(Sheets, OddBoardTitleNamesItsSide) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grille.svg"));
    ASSERT_FALSE(
        write_sheet(path, SheetFormat::svg, {patterned_odd_grille(7, true), 10.0, {}, {}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains("<title>Turning grille of side 7</title>"))
        << svg.left(600).toStdString();
}

struct RefusalCase {
    const char* name;
    SheetRequest request;
    const char* reason;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, RefusedSheetLeavesAnExistingFileAsItWas) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.pdf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("earlier sheet");
    }
    const auto error = write_sheet(path, SheetFormat::pdf, GetParam().request);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(GetParam().reason), std::string::npos) << *error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("earlier sheet"));
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, Refusals,
    testing::Values(
        RefusalCase{"cell_too_large", {patterned_grille(15), 6.0, {}, {}}, "does not fit"},
        RefusalCase{"cell_too_small", {patterned_grille(2), 2.0, {}, {}}, "does not fit"},
        RefusalCase{"cryptogram_not_whole_boards",
                    {patterned_grille(2), 10.0, u"ABCDEFGHIJKLMNOPQ", {}},
                    "17 characters"},
        RefusalCase{"odd_cryptogram_not_whole_boards",
                    {patterned_odd_grille(5, true), 10.0, std::u16string(24, u'A'), {}},
                    "whole number of boards of 25"},
        RefusalCase{"cryptogram_with_emoji",
                    {patterned_grille(2), 10.0, u"ABCDEFGHIJKLMN\U0001F600", {}},
                    "two cells"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Sheets, UnwritableFolderIsReported) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("missing/grille.svg"));
    const auto error = write_sheet(path, SheetFormat::svg, {patterned_grille(2), 10.0, {}, {}});
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("cannot write"), std::string::npos) << *error;
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Sheets, SvgDeclaresTheA4PageInMillimetres) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grille.svg"));
    ASSERT_FALSE(write_sheet(path, SheetFormat::svg, {patterned_grille(2), 10.0, {}, {}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains("width=\"210mm\"") || svg.contains("width=\"210.0mm\""))
        << svg.left(400).toStdString();
    EXPECT_TRUE(svg.contains("height=\"297mm\"") || svg.contains("height=\"297.0mm\""))
        << svg.left(400).toStdString();
}

}  // namespace
}  // namespace velmar::print
