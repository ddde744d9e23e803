// A grille with groups without hole reads its letters in their places, the others marked.

#include "analysis/reading_with_gaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/permutation.h"
#include "tests/analysis/grille_from_holes.h"
#include "tests/cli/row_name.h"

namespace velmar::analysis {
namespace {

using testing::grille_from_holes;

constexpr char16_t mark = u'.';
// Two blocks of size 3, every character different, so that each one tells where it stands.
const std::u16string message =
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?#$%&*+-=";
const Grille key = grille_from_holes(3, {1, 5, 8, 12, 13, 16, 23, 28, 34});

Grille without_groups(const Grille& grille, std::initializer_list<int> groups) {
    Grille partial = grille;
    const std::vector<Group> all = board_groups_of_side(grille.side());
    for (const int g : groups)
        for (const int cell : all[static_cast<std::size_t>(g)].cells)
            partial.set_hole(cell, false);
    return partial;
}

struct Read {
    const char* name;
    Convention convention;
};

class ReadingWithGaps : public ::testing::TestWithParam<Read> {};

// Without cribs the places of the letters are one completion's; in each position of each
// block they are the letters the partial grille reads there, in its order, with a mark for
// each group without hole.
TEST_P(ReadingWithGaps, ReadsTheLettersOfEachPositionAndMarksTheRest) {
    const Convention& convention = GetParam().convention;
    const std::u16string cryptogram = encrypt(key, convention, message);
    const Grille partial = without_groups(key, {0, 4});
    const auto read = reading_with_gaps(partial, convention, cryptogram, {}, mark);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), message.size());
    EXPECT_EQ(std::count(read->begin(), read->end(), mark), 2 * 4 * 2);

    std::u16string with_gaps = *read;
    std::u16string plain = decrypt(partial, convention, cryptogram);
    if (convention.reverse) {
        std::reverse(with_gaps.begin(), with_gaps.end());
        std::reverse(plain.begin(), plain.end());
    }
    // 7 holes read 7 letters of the 9 in each position.
    for (std::size_t quarter = 0; quarter < 8; ++quarter) {
        std::u16string letters = with_gaps.substr(quarter * 9, 9);
        std::erase(letters, mark);
        EXPECT_EQ(letters, plain.substr(quarter * 7, 7)) << "quarter " << quarter;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadingWithGaps,
    ::testing::Values(Read{"clockwise", {}},
                      Read{"counterclockwise_from_start_1", {Turn::counterclockwise, 1, false}},
                      Read{"reversed_from_start_2", {Turn::clockwise, 2, true}}),
    cli_test::RowName());

// A crib in the middle of a position: the search finds the holes that put it there, with
// the one group without hole that must come before it.
TEST(ReadingWithGapsCrib, StandsWhereItWasPlaced) {
    const Convention convention;
    const std::u16string cryptogram = encrypt(key, convention, message);
    const CribAt crib{message.substr(10, 6), 10};
    // Only the groups that read the crib keep their holes.
    const ReadingOrder order = reading_order(key, convention.turn, convention.start);
    const std::vector<Group> groups = board_groups_of_side(6);
    Grille partial = Grille::of_size(3);
    for (std::size_t i = 10; i < 16; ++i)
        for (const Group& group : groups)
            if (std::find(group.cells.begin(), group.cells.end(), order[i]) != group.cells.end())
                for (const int cell : group.cells)
                    partial.set_hole(cell, key.is_hole(cell));
    ASSERT_EQ(partial.hole_count(), 6);

    const auto read = reading_with_gaps(partial, convention, cryptogram, {crib}, mark);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->substr(9, 9), u"." + crib.word + u"..");
    // Without the crib nothing puts a group before it.
    const auto unplaced = reading_with_gaps(partial, convention, cryptogram, {}, mark);
    ASSERT_TRUE(unplaced);
    EXPECT_NE(unplaced->substr(9, 9), read->substr(9, 9));
}

// Letters that repeat leave a crib letter more than one known hole that could read it, and a
// letter read through a group without hole has none: the completion still reads the crib at
// its place, with the groups it needs chosen as the key has them.
TEST(ReadingWithGapsCrib, StandsWhereItWasPlacedAmongRepeatedLetters) {
    const Convention convention{Turn::clockwise, 1, false};
    std::u16string plain;
    for (std::size_t i = 0; i < 72; ++i)
        plain += static_cast<char16_t>(u'a' + (i * 7 + i / 5) % 3);
    const std::u16string cryptogram = encrypt(key, convention, plain);
    const ReadingOrder order = reading_order(key, convention);
    const std::vector<Group> groups = board_groups_of_side(6);
    const auto group_reading = [&](std::size_t text_at) {
        const int cell = order[text_at % order.size()];
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (std::find(groups[g].cells.begin(), groups[g].cells.end(), cell) !=
                groups[g].cells.end())
                return static_cast<int>(g);
        return -1;
    };
    for (const std::size_t crib_at : {std::size_t{2}, std::size_t{11}, std::size_t{40}}) {
        const CribAt crib{plain.substr(crib_at, 8), static_cast<int>(crib_at)};
        // The groups that read the crib keep their holes, but for the one reading its third
        // letter.
        Grille kept = Grille::of_size(3);
        for (std::size_t i = 0; i < crib.word.size(); ++i) {
            if (i == 2) continue;
            for (const int cell :
                 groups[static_cast<std::size_t>(group_reading(crib_at + i))].cells)
                kept.set_hole(cell, key.is_hole(cell));
        }
        for (const int cell : groups[static_cast<std::size_t>(group_reading(crib_at + 2))].cells)
            kept.set_hole(cell, false);
        const auto placed = reading_with_gaps(kept, convention, cryptogram, {crib}, mark);
        ASSERT_TRUE(placed) << crib_at;
        EXPECT_EQ(placed->substr(crib_at, crib.word.size()), crib.word) << crib_at;
    }
}

TEST(ReadingWithGapsNone, ForAWholeOrEmptyGrilleOrOneThatReadsCellsTwice) {
    const std::u16string cryptogram = encrypt(key, {}, message);
    EXPECT_FALSE(reading_with_gaps(key, {}, cryptogram, {}, mark));
    EXPECT_FALSE(reading_with_gaps(Grille::of_size(3), {}, cryptogram, {}, mark));
    Grille twice = without_groups(key, {0});
    twice.set_hole(board_groups_of_side(6)[1].cells[0]);
    twice.set_hole(board_groups_of_side(6)[1].cells[2]);
    EXPECT_FALSE(reading_with_gaps(twice, {}, cryptogram, {}, mark));
    EXPECT_FALSE(reading_with_gaps(without_groups(key, {0}), {}, cryptogram.substr(1), {}, mark));
}

}  // namespace
}  // namespace velmar::analysis

namespace velmar::analysis {
namespace {

// On a 7 x 7 board, its centre read first, read last or covered: the letters of each position
// are those the partial grille reads there, the centre's among them, and a mark for each group
// without hole; a crib placed in the centre's position stands where it was read, not filled
// in over marks.
TEST(ReadingWithGapsOdd, ReadsEachPositionWithTheCentreAndPlacesACrib) {
    struct Board {
        bool centre_cut;
        Centre centre;
    };
    for (const Board board :
         {Board{true, Centre::first}, Board{true, Centre::last}, Board{false, Centre::first}}) {
        Mt19937Random random(board.centre == Centre::last ? 3 : 4);
        const Grille grille = random_grille_of_side(7, random, board.centre_cut);
        const Convention convention{Turn::clockwise, 1, board.centre == Centre::last, board.centre};
        const auto text_cells = static_cast<std::size_t>(grille.text_cell_count());
        std::u16string plain;
        for (std::size_t i = 0; i < 2 * text_cells; ++i)
            plain += static_cast<char16_t>(0x100 + i);  // every letter different
        const std::u16string cryptogram = encrypt(grille, convention, plain, u"!?");
        const Grille partial = without_groups(grille, {0, 5, 11});
        SCOPED_TRACE("centre cut " + std::to_string(board.centre_cut));

        const auto read = reading_with_gaps(partial, convention, cryptogram, {}, mark);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->size(), plain.size());
        EXPECT_EQ(std::count(read->begin(), read->end(), mark), 2 * 4 * 3);
        std::u16string with_gaps = *read;
        std::u16string letters = decrypt(partial, convention, cryptogram);
        if (convention.reverse) {
            std::reverse(with_gaps.begin(), with_gaps.end());
            std::reverse(letters.begin(), letters.end());
        }
        // Per position: 12 groups, and the centre in the one that reads it; 3 groups unread.
        std::size_t at = 0, read_at = 0;
        for (int quarter = 0; quarter < 8; ++quarter) {
            const bool centre_here =
                board.centre_cut && quarter % 4 == centre_position(board.centre);
            const std::size_t length = 12 + (centre_here ? 1 : 0);
            std::u16string seen = with_gaps.substr(at, length);
            std::erase(seen, mark);
            EXPECT_EQ(seen, letters.substr(read_at, length - 3)) << "quarter " << quarter;
            at += length;
            read_at += length - 3;
        }

        // A crib of the true text in the centre's position (the last: the text's start, as
        // it is read backwards), with only the groups that read it keeping their holes.
        const std::size_t crib_at = board.centre == Centre::first ? 2 : 1;
        const CribAt crib{plain.substr(crib_at, 6), static_cast<int>(crib_at)};
        const std::u16string reading = decrypt(grille, convention, cryptogram);
        ASSERT_EQ(reading, plain);
        const ReadingOrder order = reading_order(grille, convention);
        Grille kept = Grille::of_side(7);
        kept.set_hole(centre_index(7), board.centre_cut);
        int groups_kept = 0;
        for (const Group& group : board_groups_of_side(7)) {
            bool reads_crib = false;
            for (std::size_t i = 0; i < crib.word.size(); ++i) {
                const std::size_t text_at = crib_at + i;
                const std::size_t read_index =
                    convention.reverse ? plain.size() - 1 - text_at : text_at;
                const int cell = order[read_index % order.size()];
                reads_crib = reads_crib || std::find(group.cells.begin(), group.cells.end(),
                                                     cell) != group.cells.end();
            }
            if (!reads_crib) continue;
            ++groups_kept;
            for (const int cell : group.cells)
                kept.set_hole(cell, grille.is_hole(cell));
        }
        const auto placed = reading_with_gaps(kept, convention, cryptogram, {crib}, mark);
        ASSERT_TRUE(placed);
        EXPECT_EQ(placed->substr(crib_at, crib.word.size()), crib.word);
        // Every crib letter was read, none written over a mark.
        EXPECT_EQ(std::count(placed->begin(), placed->end(), mark), 2 * 4 * (12 - groups_kept));
    }
}

}  // namespace
}  // namespace velmar::analysis
