// Worked examples through the reading table, in both turning directions, with a
// start position, backwards and over several blocks. The counterclockwise ones
// were worked out by hand on the board.

#include "analysis/permutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/analysis/grille_from_holes.h"
#include "tests/cli/row_name.h"

namespace velmar::analysis {
namespace {

using testing::grille_from_holes;

struct Example {
    const char* name;
    Grille grille;
    Convention convention;
    std::u16string plaintext;
    std::u16string cryptogram;
};

const Grille small = grille_from_holes(2, {3, 6, 9, 16});
// 6 x 6, one hole in every group; counterclockwise its positions open the cells
// 1 5 8 12 13 16 23 28 34 / 2 7 10 15 17 18 26 31 33 / 3 9 14 21 24 25 29 32 36 /
// 4 6 11 19 20 22 27 30 35.
const Grille medium = grille_from_holes(3, {1, 5, 8, 12, 13, 16, 23, 28, 34});
const std::u16string a_to_p = u"ABCDEFGHIJKLMNOP";

class WorkedExample : public ::testing::TestWithParam<Example> {};

TEST_P(WorkedExample, EncryptsToTheCryptogramAndDecryptsBack) {
    const Example& row = GetParam();
    EXPECT_EQ(encrypt(row.grille, row.convention, row.plaintext), row.cryptogram);
    EXPECT_EQ(decrypt(row.grille, row.convention, row.cryptogram), row.plaintext);
}

const Convention clockwise{};
const Convention counterclockwise{Turn::counterclockwise, 0, false};

INSTANTIATE_TEST_SUITE_P(
    Rows, WorkedExample,
    ::testing::Values(
        Example{"window_example", small, clockwise, a_to_p, u"IEAMNBFJCOKGHLPD"},
        // Published examples: dCode's FLEISSNERGRILLE padded with a G, and the 6 x 6
        // template of the everything2 article on the turning grille.
        Example{"dcode_example", grille_from_holes(2, {7, 8, 12, 13}), clockwise,
                u"FLEISSNERGRILLEG", u"SLLRGEFLRISEINEG"},
        Example{"everything2_example", grille_from_holes(3, {1, 3, 5, 8, 16, 20, 23, 25, 33}),
                clockwise, u"WOWYOUAREBEAUTIFULHOWABOUTDINNERXOXO",
                u"WBOHWEIYANUOTWNOAIEUBFARRXUOOLXUETOD"},
        // Counterclockwise the second position opens 4 5 10 15, the third 1 8 11 14.
        Example{"counterclockwise_4x4", small, counterclockwise, a_to_p, u"IMAEFBNJCGKOPLHD"},
        Example{"counterclockwise_6x6", medium, counterclockwise,
                u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", u"AJS1B2KCTL3DEUMFNO45V6GWXP7HY8QZRI90"},
        // Start 1: the first position is the key turned once, holes 2 7 12 13.
        Example{"start_one", small, {Turn::clockwise, 1, false}, a_to_p, u"EAMIJNBFOKGCDHLP"},
        Example{"backwards", small, {Turn::clockwise, 0, true}, a_to_p, u"HLPDCOKGNBFJIEAM"},
        Example{"two_blocks", small, clockwise, a_to_p + u"abcdefghijklmnop",
                u"IEAMNBFJCOKGHLPDieamnbfjcokghlpd"},
        // Backwards over both blocks: the second block's letters come first.
        Example{"two_blocks_backwards",
                small,
                {Turn::clockwise, 0, true},
                a_to_p + u"abcdefghijklmnop",
                u"hlpdcokgnbfjieamHLPDCOKGNBFJIEAM"}),
    cli_test::RowName());

TEST(ReadingOrder, ValidGrilleReadsEveryCellOnce) {
    const ReadingOrder order = reading_order(small, Turn::clockwise);
    EXPECT_EQ(order, (ReadingOrder{2, 5, 8, 15, 1, 6, 11, 12, 0, 7, 10, 13, 3, 4, 9, 14}));
}

TEST(ReadingOrder, KeyWithMistakesReadsSomeCellsTwiceAndOthersNever) {
    // Holes 1 and 4 lie in one group: every position opens two of its cells.
    const ReadingOrder order = reading_order(grille_from_holes(2, {1, 4}), Turn::clockwise);
    EXPECT_EQ(order, (ReadingOrder{0, 3, 3, 15, 12, 15, 0, 12}));
    EXPECT_TRUE(reading_order(Grille::of_size(2), Turn::clockwise).empty());
}

// A 3 x 3 board, clockwise: holes at cells 0 and 5 open 2 and 7, then 8 and 3, then 6 and 1;
// a cut-out centre, cell 4, is read once, at its place among the first or the last
// position's holes.
TEST(ReadingOrder, AnOddBoardReadsACutOutCentreOnceInTheFirstOrLastPosition) {
    Grille grille = Grille::of_side(3);
    grille.set_hole(0);
    grille.set_hole(5);
    const std::u16string cryptogram = u"ABCDEFGHI";
    const struct {
        bool cut;
        Centre centre;
        std::u16string text;
    } cases[] = {
        {true, Centre::first, u"AEFCHDIBG"},
        {true, Centre::last, u"AFCHDIBEG"},
        {false, Centre::first, u"AFCHDIBG"},
        {false, Centre::last, u"AFCHDIBG"},
    };
    for (const auto& c : cases) {
        grille.set_hole(4, c.cut);
        const Convention convention{Turn::clockwise, 0, false, c.centre};
        EXPECT_EQ(decrypt(grille, convention, cryptogram), c.text) << c.cut;
        // Two blocks, and the text backwards: every block is read alike.
        const Convention backwards{Turn::clockwise, 0, true, c.centre};
        std::u16string two = c.text + c.text;
        std::reverse(two.begin(), two.end());
        EXPECT_EQ(decrypt(grille, backwards, cryptogram + cryptogram), two);
        // Encryption writes the text back; a centre no position reads takes a null.
        const std::u16string unread = c.cut ? u"" : u"yz";
        const std::u16string written = encrypt(grille, backwards, two, unread);
        std::u16string expected = cryptogram + cryptogram;
        if (!c.cut) expected[4] = u'y', expected[13] = u'z';
        EXPECT_EQ(written, expected);
    }
}

TEST(PaddedText, AnOddBoardsBlockIsItsTextCells) {
    Mt19937Random random(3);
    Grille grille = Grille::of_side(5);
    EXPECT_EQ(padded_text(u"abc", grille, random).size(), 24u);
    EXPECT_EQ(unread_cells_fill(grille, 3, random).size(), 3u);
    grille.set_hole(centre_index(5));
    EXPECT_EQ(padded_text(u"abc", grille, random).size(), 25u);
    EXPECT_EQ(unread_cells_fill(grille, 3, random), u"");
}

TEST(PaddedText, FillsTheLastBlockFromThePaddingAlphabet) {
    Mt19937Random random(3);
    const std::u16string text =
        padded_text(u"a b" + std::u16string(14, u'x'), Grille::of_size(2), random);
    ASSERT_EQ(text.size(), 32u);
    EXPECT_EQ(text.substr(0, 17), u"a_b" + std::u16string(14, u'x'));
    for (const char16_t ch : text.substr(17))
        EXPECT_NE(std::u16string_view(u"Abcdefghijklmnopqrstuvwxyz0123456789").find(ch),
                  std::u16string_view::npos);
    EXPECT_EQ(padded_text(std::u16string(16, u'x'), Grille::of_size(2), random).size(), 16u);
    EXPECT_EQ(padded_text(u"", Grille::of_size(2), random).size(), 16u);
}

}  // namespace
}  // namespace velmar::analysis
