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
