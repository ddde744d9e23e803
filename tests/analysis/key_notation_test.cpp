// The three key notations: which one a key is written in, and a grille written
// in each and read back.

#include "analysis/key_notation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analysis/key_diagnosis.h"
#include "tests/analysis/grille_from_holes.h"
#include "tests/cli/row_name.h"

namespace velmar::analysis {
namespace {

using testing::grille_from_holes;

struct Recognition {
    const char* name;
    std::u16string key;
    std::optional<Notation> notation;
};

class Recognise : public ::testing::TestWithParam<Recognition> {};

TEST_P(Recognise, TellsTheNotationOnlyWhereUnambiguous) {
    EXPECT_EQ(recognised_notation(GetParam().key), GetParam().notation);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Recognise,
    ::testing::Values(Recognition{"bits", u"0010010010000001", Notation::bits},
                      Recognition{"bits_of_wrong_length", u"001", Notation::bits},
                      Recognition{"digits", u"3214412314322341", Notation::digits},
                      // Only 1-4, but not each N² times: nothing can tell it.
                      Recognition{"digits_out_of_balance", u"3314412314322341", std::nullopt},
                      Recognition{"numbers_with_commas", u"3,6,9,16", Notation::numbers},
                      Recognition{"numbers_with_spaces", u" 3 6  9\t16 ", Notation::numbers},
                      Recognition{"lone_number", u"2", Notation::numbers},
                      // Bits and digits as books print them, in groups: a group that begins
                      // with 0, or is a number beyond the 16 cells 4 numbers give, is no number.
                      Recognition{"bits_in_groups", u"0010 0100\n1000 0001", Notation::bits},
                      Recognition{"bits_in_groups_past_the_cells", u"1100 1001 1010 1000",
                                  Notation::bits},
                      Recognition{"digits_in_groups", u"3214 4123 1432 2341", Notation::digits},
                      // Runs of 0 and 1 that no board's bits join into are numbers.
                      Recognition{"numbers_of_ones_and_zeros", u"1 10 11 100", Notation::numbers},
                      Recognition{"numbers_within_the_cells", u"1 2 3 4", Notation::numbers},
                      // Side 3: the centre's bit, or its digit 1 (first), 4 (last) or 0 (not
                      // cut out); a 2 or 3 there is no digits key.
                      Recognition{"odd_bits", u"100011000", Notation::bits},
                      Recognition{"odd_digits_centre_first", u"142311423", Notation::digits},
                      Recognition{"odd_digits_centre_last", u"142341423", Notation::digits},
                      Recognition{"odd_digits_centre_covered", u"142301423", Notation::digits},
                      Recognition{"odd_digits_centre_two", u"142321423", std::nullopt},
                      Recognition{"odd_digits_in_groups", u"142 341 423", Notation::digits},
                      Recognition{"odd_numbers_centre_cut", u"1,5,6", Notation::numbers},
                      Recognition{"letters", u"0010x10010000001", std::nullopt},
                      Recognition{"empty", u"", std::nullopt}),
    cli_test::RowName());

struct Written {
    const char* name;
    Grille grille;
    Notation notation;
    Turn turn;
    std::u16string key;
};

class WriteAndRead : public ::testing::TestWithParam<Written> {};

TEST_P(WriteAndRead, GivesTheKeyAndReadsBackTheGrille) {
    const Written& row = GetParam();
    EXPECT_EQ(write_key(row.grille, row.notation, row.turn), row.key);
    const KeyDiagnosis read = diagnose_key(row.key, std::nullopt, row.turn);
    EXPECT_EQ(read.notation, row.notation);
    EXPECT_TRUE(read.valid());
    ASSERT_TRUE(read.grille);
    EXPECT_EQ(*read.grille, row.grille);
}

const Grille small = grille_from_holes(2, {3, 6, 9, 16});
const Grille medium = grille_from_holes(3, {1, 5, 8, 12, 13, 16, 23, 28, 34});
// Side 3: holes (1,1) and (2,3), one in each of its two groups, and the centre cut out or not.
Grille odd_grille(bool centre_cut) {
    Grille grille = Grille::of_side(3);
    grille.set_hole(0);
    grille.set_hole(5);
    grille.set_hole(4, centre_cut);
    return grille;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WriteAndRead,
    ::testing::Values(
        Written{"bits", small, Notation::bits, Turn::clockwise, u"0010010010000001"},
        Written{"numbers", small, Notation::numbers, Turn::clockwise, u"3,6,9,16"},
        // Positions of the cells: 1 at the holes, 2 where the first turn opens.
        Written{"digits_clockwise", small, Notation::digits, Turn::clockwise, u"3214412314322341"},
        Written{"digits_counterclockwise", small, Notation::digits, Turn::counterclockwise,
                u"3412214312344321"},
        Written{"digits_counterclockwise_6x6", medium, Notation::digits, Turn::counterclockwise,
                u"123414213241132122443413324134232143"},
        Written{"numbers_6x6", medium, Notation::numbers, Turn::clockwise,
                u"1,5,8,12,13,16,23,28,34"},
        Written{"bits_size_one", grille_from_holes(1, {4}), Notation::bits, Turn::clockwise,
                u"0001"},
        Written{"odd_bits", odd_grille(true), Notation::bits, Turn::clockwise, u"100011000"},
        Written{"odd_numbers", odd_grille(true), Notation::numbers, Turn::clockwise, u"1,5,6"},
        Written{"odd_numbers_centre_covered", odd_grille(false), Notation::numbers, Turn::clockwise,
                u"1,6"},
        Written{"odd_digits", odd_grille(true), Notation::digits, Turn::clockwise, u"142311423"},
        Written{"odd_digits_counterclockwise", odd_grille(true), Notation::digits,
                Turn::counterclockwise, u"124311243"},
        Written{"odd_digits_centre_covered", odd_grille(false), Notation::digits, Turn::clockwise,
                u"142301423"}),
    cli_test::RowName());

TEST(WriteKey, RefusesNotationsThatCannotHoldTheGrille) {
    const Grille two_in_one_group = grille_from_holes(2, {1, 4, 6, 9});
    EXPECT_FALSE(write_key(two_in_one_group, Notation::digits));
    EXPECT_TRUE(write_key(two_in_one_group, Notation::numbers));  // still four holes
    EXPECT_FALSE(write_key(grille_from_holes(2, {1, 6, 9}), Notation::numbers));
    EXPECT_EQ(write_key(grille_from_holes(2, {1, 6, 9}), Notation::bits), u"1000010010000000");
}

TEST(WriteKey, NumbersOfAnOddBoardAreWrittenWhenTheirCountTellsItsSide) {
    // Three numbers are a 3 x 3 key with its centre cut out, even when the centre (5) is not
    // among them: such a key, faulty as it is, writes back as it was read.
    Grille three = Grille::of_side(3);
    for (const int hole : {0, 1, 2})
        three.set_hole(hole);
    EXPECT_EQ(write_key(three, Notation::numbers), u"1,2,3");
    EXPECT_EQ(diagnose_key(u"1,2,3").grille, three);
    // Four holes on a 3 x 3 board are the count of a 4 x 4 board's key: not written.
    three.set_hole(3);
    EXPECT_FALSE(write_key(three, Notation::numbers));
}

TEST(WriteKey, EveryNotationRoundTripsRandomGrillesOfEverySize) {
    Mt19937Random random(5);
    for (int n = 1; n <= 15; ++n) {
        const Grille grille = random_grille(n, random);
        for (const Notation notation : {Notation::bits, Notation::numbers, Notation::digits}) {
            for (const Turn turn : {Turn::clockwise, Turn::counterclockwise}) {
                const auto key = write_key(grille, notation, turn);
                ASSERT_TRUE(key);
                const KeyDiagnosis read = diagnose_key(*key, notation, turn);
                ASSERT_TRUE(read.valid()) << n;
                EXPECT_EQ(*read.grille, grille) << n << ' ' << notation_name(notation);
            }
        }
    }
}

}  // namespace
}  // namespace velmar::analysis
