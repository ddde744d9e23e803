// Keys with mistakes and what the diagnosis says of each.

#include "analysis/key_diagnosis.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/cli/row_name.h"

namespace velmar::analysis {
namespace {

// Diagnoses keys given as text and checks both the structured result and the sentences made from
// it. Tables of rows feed the parameterised tests: one for boards of even side, one for odd sides
// with their centre cell, and one for keys offered to a board they may not fit. In each,
// diagnose_key turns the text into a KeyDiagnosis, and key_faults, refusal_for_board or
// board_picture then puts that result into words or a drawing. The text-length test differs: it
// builds its grilles directly and asks centre_fault_of_text whether a number of letters suits
// their blocks. Most expected sentences are given in part in the fault tables, but whole where a
// refusal is checked.
struct Diagnosed {
    const char* name;
    std::u16string key;
    // Empty lets the diagnosis choose the notation from the text. A value overrides that choice:
    // 3214412314322341 would pass for digits, but with bits forced its twelve characters other
    // than '1' become foreign, while its four '1's still count as holes.
    std::optional<Notation> forced;
    // Expected even where the text is no key at all: the empty key and "hello" are reported as
    // bits, "hello world" as numbers.
    Notation notation;
    // Half the side of an even board, so 16 characters in bits or 4 numbers give 2. It is empty
    // when the count fits no board, as with 17 characters or 5 numbers.
    std::optional<int> size;
    // Counts distinct cells on the board, not entries in the key: 3,17,3,16 gives 2, because 17
    // lies outside the 16 cells and the second 3 adds nothing. Without a size it is 0, even when
    // the text holds '1's, as in the row too_long.
    int holes;
    std::vector<std::string> without_hole;  // groups as (row,column) lists
    // Groups whose cells are read more than once. A key can have the right number of holes and
    // still fail here: 1000010010000001 has four, but two are in the corners and another group has
    // none.
    std::vector<std::string> several_holes;
    // Places counted from 1. In bits, white space is not counted, so the 'x' of "0010 0100 x000
    // 0001" is at 9. In numbers each character counts, so the space of "hello world" takes place 6
    // and the 'w' is at 7.
    std::vector<std::size_t> foreign;
    std::vector<std::string> faults;  // a part of each sentence, in order
};

// Writes the groups as text so that a row can state them readably. The order is kept, both of the
// groups and of the cells in each, so a row must list them as the diagnosis does: the group that
// starts at (1,2) before the one that starts at (2,1).
std::vector<std::string> texts(const std::vector<Group>& groups, int side) {
    std::vector<std::string> result;
    for (const Group& group : groups)
        result.push_back(group_text(group, side));
    return result;
}

class Diagnosis : public ::testing::TestWithParam<Diagnosed> {};

TEST_P(Diagnosis, NamesEveryFaultAndWhere) {
    const Diagnosed& row = GetParam();
    // The forced notation is passed on even when empty, so one test body covers both recognised
    // and imposed notations.
    const KeyDiagnosis d = diagnose_key(row.key, row.forced);
    EXPECT_EQ(d.notation, row.notation);
    EXPECT_EQ(d.size, row.size);
    EXPECT_EQ(d.holes(), row.holes);
    EXPECT_EQ(d.foreign_positions, row.foreign);
    // A key that fits no board has no side, yet group_text needs one. The 2 only fills that
    // argument: the rows without a size expect both group lists to be empty, so no cell is placed
    // with it.
    const int side = d.side.value_or(2);
    EXPECT_EQ(texts(d.groups_without_hole, side), row.without_hole);
    EXPECT_EQ(texts(d.groups_with_several_holes, side), row.several_holes);
    const std::vector<std::string> faults = key_faults(d);
    // The flag and the sentences must agree. A digit that does not follow its hole leaves four
    // holes and no group at fault, yet it yields a sentence, so the key must not be valid.
    EXPECT_EQ(d.valid(), row.faults.empty());
    // ASSERT rather than EXPECT, because the loop below indexes row.faults by the positions of
    // faults: with unequal lengths it could run past the end. The printed list shows which
    // sentence was added or lost.
    ASSERT_EQ(faults.size(), row.faults.size()) << ::testing::PrintToString(faults);
    for (std::size_t i = 0; i < faults.size(); ++i)
        EXPECT_NE(faults[i].find(row.faults[i]), std::string::npos) << faults[i];
}

// The groups of size 2 that the rows name.
const std::string corners = "(1,1) (1,4) (4,4) (4,1)";
// The cells follow successive clockwise turns, starting from the one in the top left quarter:
// (2,1) turns to (1,3), then (3,4), then (4,2). The strings are compared whole, so another
// starting cell or direction would fail.
const std::string of_row_two = "(2,1) (1,3) (3,4) (4,2)";

// Rows are filled by position, so a new field in the middle of Diagnosed shifts each value after
// it. An empty pair of braces means no value for an optional and no entries for a list. One
// sentence may cover several faults of a kind: the twelve foreign characters of
// bits_forced_on_digits make a single sentence that shows five and counts 7 more.
INSTANTIATE_TEST_SUITE_P(
    Rows, Diagnosis,
    ::testing::Values(
        Diagnosed{"valid", u"0010010010000001", {}, Notation::bits, 2, 4, {}, {}, {}, {}},
        // In groups, a cell is a character other than white space: the places are the cells'.
        Diagnosed{
            "valid_in_groups", u"0010 0100 1000 0001", {}, Notation::bits, 2, 4, {}, {}, {}, {}},
        Diagnosed{"in_groups_a_bit_short",
                  u"0010 0100 1000 000",
                  {},
                  Notation::bits,
                  {},
                  0,
                  {},
                  {},
                  {},
                  {"15 characters"}},
        Diagnosed{"wrong_character_in_groups",
                  u"0010 0100 x000 0001",
                  {},
                  Notation::bits,
                  2,
                  3,
                  {"(1,2) (2,4) (4,3) (3,1)"},
                  {},
                  {9},
                  {"'x' at row 3, column 1", "has 3 holes", "no hole"}},
        Diagnosed{"group_without_hole",
                  u"0010010010000000",
                  {},
                  Notation::bits,
                  2,
                  3,
                  {corners},
                  {},
                  {},
                  {"the key has 3 holes; a grille of size 2 has 4",
                   "1 group has no hole, so its cells are never read: " + corners}},
        Diagnosed{"group_with_two_holes",
                  u"1010010010000001",
                  {},
                  Notation::bits,
                  2,
                  5,
                  {},
                  {corners},
                  {},
                  {"has 5 holes", "1 group has two or more holes"}},
        Diagnosed{"both",
                  u"1000010010000001",
                  {},
                  Notation::bits,
                  2,
                  4,
                  {of_row_two},
                  {corners},
                  {},
                  {"never read: " + of_row_two, "read more than once: " + corners}},
        Diagnosed{"wrong_characters",
                  u"00x0010010000001",
                  {},
                  Notation::bits,
                  2,
                  3,
                  {of_row_two},
                  {},
                  {3},
                  {"the key holds a character no notation uses: 'x' at row 1, column 3",
                   "has 3 holes", "no hole"}},
        Diagnosed{"too_long",
                  u"00100100100000010",
                  {},
                  Notation::bits,
                  {},
                  0,
                  {},
                  {},
                  {},
                  {"the key has 17 characters; a key in bits has S\u00B2 characters (16 for size "
                   "2, 25 for side 5)"}},
        Diagnosed{"longer_than_size_15",
                  std::u16string(901, u'0'),
                  {},
                  Notation::bits,
                  {},
                  0,
                  {},
                  {},
                  {},
                  {"901 characters; a key in bits has S\u00B2 characters (900 for size 15)"}},
        Diagnosed{"size_one", u"0100", {}, Notation::bits, 1, 1, {}, {}, {}, {}},
        Diagnosed{"size_one_without_hole",
                  u"0000",
                  {},
                  Notation::bits,
                  1,
                  0,
                  {"(1,1) (1,2) (2,2) (2,1)"},
                  {},
                  {},
                  {"has 0 holes", "no hole"}},
        Diagnosed{"one_character",
                  u"1",
                  {},
                  Notation::bits,
                  {},
                  0,
                  {},
                  {},
                  {},
                  {"the key has 1 character; a key in bits has S\u00B2 characters (4 for size "
                   "1)"}},
        Diagnosed{"numbers", u"16, 9 ,6,3", {}, Notation::numbers, 2, 4, {}, {}, {}, {}},
        Diagnosed{"numbers_too_few",
                  u"3,6,9,12,15",
                  {},
                  Notation::numbers,
                  {},
                  0,
                  {},
                  {},
                  {},
                  {"the key has 5 numbers; a key in numbers has a number for each group of four "
                   "cells, and one more for a cut-out centre (4 for size 2, 6 or 7 for side 5)"}},
        Diagnosed{"numbers_beyond_board_and_repeated",
                  u"3,17,3,16",
                  {},
                  Notation::numbers,
                  2,
                  2,
                  {"(1,2) (2,4) (4,3) (3,1)", "(2,2) (2,3) (3,3) (3,2)"},
                  {},
                  {},
                  {"the number 17 is outside the board's 16 cells", "the number 3 is given twice",
                   "has 2 holes", "2 groups have no hole"}},
        Diagnosed{
            "numbers_too_large_for_any_board",
            u"3,6,9,99999999999",
            {},
            Notation::numbers,
            2,
            3,
            {"(1,1) (1,4) (4,4) (4,1)"},
            {},
            {},
            {"the number 99999999999 is outside the board's 16 cells", "has 3 holes", "no hole"}},
        Diagnosed{"numbers_empty_between_commas",
                  u"3,,6,9,16",
                  {},
                  Notation::numbers,
                  2,
                  4,
                  {},
                  {},
                  {},
                  {"no number stands before the comma at character 3"}},
        Diagnosed{"numbers_with_a_letter",
                  u"3,6,9,1b",
                  {},
                  Notation::numbers,
                  2,
                  3,
                  {corners},
                  {},
                  {8},
                  {"the key holds a character no notation uses: 'b' at character 8", "has 3 holes",
                   "no hole"}},
        // The digit of cell (1,2) should be 2: the turn from hole (1,3) opens it second.
        Diagnosed{"digit_that_does_not_follow",
                  u"3314412314322341",
                  {},
                  Notation::digits,
                  2,
                  4,
                  {},
                  {},
                  {},
                  {"the digit at row 1, column 2 does not follow the hole of its group"}},
        Diagnosed{"bits_forced_on_digits",
                  u"3214412314322341",
                  Notation::bits,
                  Notation::bits,
                  2,
                  4,
                  {},
                  {},
                  {1, 2, 4, 5, 7, 8, 10, 11, 12, 13, 14, 15},
                  {"12 characters are not '0' or '1': '3' at row 1, column 1; '2' at row 1, "
                   "column 2; '4' at row 1, column 4; '4' at row 2, column 1; '2' at row 2, "
                   "column 3 and 7 more"}},
        Diagnosed{"not_a_key",
                  u"hello",
                  {},
                  Notation::bits,
                  {},
                  0,
                  {},
                  {},
                  {1, 2, 3, 4, 5},
                  {"the key holds characters no notation uses: 'h', 'e', 'l', 'o'"}},
        // Words are no key: what they hold is said once, without their length or places.
        Diagnosed{"words",
                  u"hello world",
                  {},
                  Notation::numbers,
                  {},
                  0,
                  {},
                  {},
                  {1, 2, 3, 4, 5, 7, 8, 9, 10, 11},
                  {"the key holds characters no notation uses: 'h', 'e', 'l', 'o', 'w', 'r', "
                   "'d'"}},
        Diagnosed{"empty", u"", {}, Notation::bits, {}, 0, {}, {}, {}, {"the key is empty"}},
        // A valid digits key with a 5 for the 2 of (1,2): the grille is whole, the key is not.
        Diagnosed{"digit_five",
                  u"3514412314322341",
                  {},
                  Notation::digits,
                  2,
                  4,
                  {},
                  {},
                  {2},
                  {"the digit 5 at row 1, column 2 is outside 1 to 4"}},
        // A 0 for the 1 of (1,3): its group loses its hole as well.
        Diagnosed{"digit_zero",
                  u"3204412314322341",
                  {},
                  Notation::digits,
                  2,
                  3,
                  {of_row_two},
                  {},
                  {3},
                  {"the digit 0 at row 1, column 3 is outside 1 to 4", "has 3 holes",
                   "1 group has no hole"}},
        Diagnosed{"two_digits_that_do_not_follow",
                  u"3314412314322331",
                  {},
                  Notation::digits,
                  2,
                  4,
                  {},
                  {},
                  {},
                  {"2 digits do not follow the hole of their group: row 1, column 2; row 4, "
                   "column 3"}},
        Diagnosed{"bits_and_digits_mixed",
                  u"0120120120120120",
                  {},
                  Notation::bits,
                  2,
                  5,
                  {corners},
                  {"(1,2) (2,4) (4,3) (3,1)", of_row_two},
                  {3, 6, 9, 12, 15},
                  {"the key mixes notations: it holds '0', which digits never use, and '2', "
                   "which bits never use; a key is written in one notation",
                   "has 5 holes", "1 group has no hole", "2 groups have two or more holes"}},
        Diagnosed{"number_beyond_the_board",
                  u"3,6,9,200",
                  {},
                  Notation::numbers,
                  2,
                  3,
                  {corners},
                  {},
                  {},
                  {"the number 200 is outside the board's 16 cells", "has 3 holes", "no hole"}},
        Diagnosed{"number_zero",
                  u"0,6,9,16",
                  {},
                  Notation::numbers,
                  2,
                  3,
                  {of_row_two},
                  {},
                  {},
                  {"the number 0 is outside the board's 16 cells, which count from 1",
                   "has 3 holes", "no hole"}},
        Diagnosed{"numbers_repeated_three_times",
                  u"3,3,3,16",
                  {},
                  Notation::numbers,
                  2,
                  2,
                  {"(1,2) (2,4) (4,3) (3,1)", "(2,2) (2,3) (3,3) (3,2)"},
                  {},
                  {},
                  {"the number 3 is given 3 times", "has 2 holes", "2 groups have no hole"}}),
    cli_test::RowName());

struct Refusal {
    const char* name;
    std::u16string key;
    // Compared whole, unlike the parts in the fault tables, so a change of wording or of
    // punctuation in the clause must be made here too.
    std::optional<std::string> message;  // the whole clause; none when the board takes it
};

class RefusalForBoard : public ::testing::TestWithParam<Refusal> {};

// A board of size 6, 144 cells: every key it cannot take is refused in one clause.
TEST_P(RefusalForBoard, SaysInOneClauseWhyTheBoardCannotTakeIt) {
    // The second argument is the side, not the size: 12 stands for size 6. From it come the 12 *
    // 12 = 144 characters and the 144 / 4 = 36 numbers that the messages ask for.
    EXPECT_EQ(refusal_for_board(diagnose_key(GetParam().key), 12), GetParam().message);
}

// The reason given depends on how far the key could be read. Empty, foreign or mixed text is
// refused for that alone: 012012012012 has 12 characters, which is no square, but the clause names
// the mixture and not the length. A readable key that fits another board is told which one, and a
// count that fits none is said to fit no board.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusalForBoard,
    ::testing::Values(
        Refusal{"empty", u"", "the key is empty"},
        Refusal{"words", u"hello world",
                "the key holds characters no notation uses: 'h', 'e', 'l', 'o', 'w', 'r', 'd'"},
        Refusal{"another_size", u"0101",
                "the key is for a board of size 1 (4 characters in bits); a key in bits for this "
                "board of size 6 has 144 characters"},
        Refusal{"numbers_of_another_size", u"16, 9, 6, 3",
                "the key is for a board of size 2 (4 numbers); a key in numbers for this board "
                "of size 6 has 36 numbers"},
        Refusal{"no_size_at_all", u"00100",
                "the key has 5 characters, which no board takes; a key in bits for this board of "
                "size 6 has 144 characters"},
        Refusal{"too_few_numbers", u"3,6,9,12,15",
                "the key has 5 numbers, which no board takes; a key in numbers for this board of "
                "size 6 has 36 numbers"},
        Refusal{"notations_mixed", u"012012012012",
                "the key mixes notations: it holds '0', which digits never use, and '2', which "
                "bits never use; a key is written in one notation"},
        // The board's size, faulty or not: the board takes it and the faults are listed.
        Refusal{"faulty_of_this_size", u"1" + std::u16string(143, u'0'), std::nullopt}),
    cli_test::RowName());

// Keys of odd side: side 3 has the groups (1,1) (1,3) (3,3) (3,1) and (1,2) (2,3) (3,2) (2,1)
// and the centre (2,2), cell 5.
struct OddDiagnosed {
    const char* name;
    std::u16string key;
    Notation notation;
    // The length of the side, since odd boards have no size. Bits give it by the square root, so 9
    // characters make 3, while 48 lies between 36 and 49 and gives none. Numbers give it by their
    // count: 2 or 3 of them mean side 3, which has two groups and perhaps a cut-out centre.
    std::optional<int> side;
    // Empty for bits and numbers, which do not say when a cut-out centre is read, and for a
    // covered centre. It is also empty for a centre digit of 2, which is a fault although the
    // centre still counts as a hole.
    std::optional<Centre> centre;  // the rule of a digits key's centre
    // Includes the centre when it is cut out: 100011000 has one hole in each of its two groups and
    // one in the centre, which makes 3.
    int holes;
    std::vector<std::string> faults;  // a part of each sentence, in order
};

class OddDiagnosis : public ::testing::TestWithParam<OddDiagnosed> {};

TEST_P(OddDiagnosis, ReadsTheCentreAndNamesEveryFault) {
    const OddDiagnosed& row = GetParam();
    const KeyDiagnosis d = diagnose_key(row.key);
    EXPECT_EQ(d.notation, row.notation);
    EXPECT_EQ(d.side, row.side);
    // Size must stay empty here, so that code which works by size does not take an odd board for
    // an even one.
    EXPECT_EQ(d.size, std::nullopt);
    EXPECT_EQ(d.centre, row.centre);
    EXPECT_EQ(d.holes(), row.holes);
    const std::vector<std::string> faults = key_faults(d);
    EXPECT_EQ(d.valid(), row.faults.empty());
    // Stops the test on a different number of sentences, before the loop pairs them by index.
    ASSERT_EQ(faults.size(), row.faults.size()) << ::testing::PrintToString(faults);
    for (std::size_t i = 0; i < faults.size(); ++i)
        EXPECT_NE(faults[i].find(row.faults[i]), std::string::npos) << faults[i];
}

// For numbers, the count alone says whether a centre is expected, so the holes can contradict it.
// 1,2,6 has the count of a cut centre, but cell 5 is missing and cells 2 and 6 share a group; 1,5
// has the count of a covered centre but includes cell 5, which leaves the second group without a
// hole.
INSTANTIATE_TEST_SUITE_P(
    Rows, OddDiagnosis,
    ::testing::Values(
        OddDiagnosed{"bits_centre_cut", u"100011000", Notation::bits, 3, {}, 3, {}},
        OddDiagnosed{"bits_centre_covered", u"100001000", Notation::bits, 3, {}, 2, {}},
        OddDiagnosed{
            "digits_centre_first", u"142311423", Notation::digits, 3, Centre::first, 3, {}},
        OddDiagnosed{"digits_centre_last", u"142341423", Notation::digits, 3, Centre::last, 3, {}},
        OddDiagnosed{"digits_centre_covered", u"142301423", Notation::digits, 3, {}, 2, {}},
        OddDiagnosed{"digits_centre_two",
                     u"142321423",
                     Notation::digits,
                     3,
                     {},
                     3,
                     {"the centre (row 2, column 2) has the digit 2, but a cut-out centre is read "
                      "in the first position (1) or in the last (4), and one not cut out has 0"}},
        OddDiagnosed{"numbers_centre_cut", u"1,5,6", Notation::numbers, 3, {}, 3, {}},
        OddDiagnosed{"numbers_centre_covered", u"1,6", Notation::numbers, 3, {}, 2, {}},
        // Three numbers say the centre is cut out: here it is not, and a group has two holes.
        OddDiagnosed{"numbers_count_of_a_cut_centre_without_it",
                     u"1,2,6",
                     Notation::numbers,
                     3,
                     {},
                     3,
                     {"the key has 3 holes but its centre (row 2, column 2) is covered; a grille "
                      "of side 3 has 2 holes, or 3 with its centre cut out",
                      "1 group has two or more holes, so its cells are read more than once: (1,2) "
                      "(2,3) (3,2) (2,1)"}},
        OddDiagnosed{"numbers_count_of_a_covered_centre_with_it",
                     u"1,5",
                     Notation::numbers,
                     3,
                     {},
                     2,
                     {"the key has 2 holes, its centre (row 2, column 2) among them; a grille of "
                      "side 3 has 2 holes, or 3 with its centre cut out",
                      "1 group has no hole"}},
        OddDiagnosed{"bits_of_too_many_holes",
                     u"110011000",
                     Notation::bits,
                     3,
                     {},
                     4,
                     {"the key has 4 holes; a grille of side 3 has 2 holes, or 3 with its centre "
                      "cut out",
                      "1 group has two or more holes"}},
        OddDiagnosed{"bits_between_an_even_and_an_odd_side",
                     std::u16string(48, u'0'),
                     Notation::bits,
                     {},
                     {},
                     0,
                     {"the key has 48 characters; a key in bits has S\u00B2 characters (36 for "
                      "size 3, 49 for side 7)"}},
        OddDiagnosed{"numbers_between_an_odd_and_an_even_side",
                     u"1,2,3,4,5,6,7,8,9,10,11,12,13,14",
                     Notation::numbers,
                     {},
                     {},
                     0,
                     {"the key has 14 numbers; a key in numbers has a number for each group of "
                      "four cells, and one more for a cut-out centre (12 or 13 for side 7, 16 for "
                      "size 4)"}}),
    cli_test::RowName());

// The board is passed by its side in each call, so 4 means size 2. The wording must name both the
// key's board and the target by size when even and by side when odd, in either combination.
TEST(RefusalForBoard, NamesOddBoardsByTheirSide) {
    // A key of side 3 on boards of side 5 and of size 2, and a key of size 2 on side 5.
    EXPECT_EQ(refusal_for_board(diagnose_key(u"100011000"), 5),
              "the key is for a board of side 3 (9 characters in bits); a key in bits for this "
              "board of side 5 has 25 characters");
    EXPECT_EQ(refusal_for_board(diagnose_key(u"1,5,6"), 4),
              "the key is for a board of side 3 (3 numbers); a key in numbers for this board of "
              "size 2 has 4 numbers");
    // Side 5 has 24 cells besides the centre, hence 6 groups: 6 numbers when the centre is covered
    // and 7 when it is cut out. The message gives both counts because either fits the board.
    EXPECT_EQ(refusal_for_board(diagnose_key(u"3,6,9,16"), 5),
              "the key is for a board of size 2 (4 numbers); a key in numbers for this board of "
              "side 5 has 6 or 7 numbers");
    // Key and board are both of side 3, so there is nothing to refuse.
    EXPECT_EQ(refusal_for_board(diagnose_key(u"142341423"), 3), std::nullopt);
}

TEST(CentreFaultOfText, SaysWhenTheTextFillsBlocksOfTheCentreTheOtherWay) {
    Grille cut = Grille::of_side(7);
    // The centre of side 7 is row 4, column 4, which is index 3 * 7 + 3 = 24 counted from 0.
    // Cutting it raises the block from 48 letters to 49; no other holes are set, since the block
    // length follows from the side and the centre.
    cut.set_hole(centre_index(7));
    const Grille covered = Grille::of_side(7);
    // 96 is 2 * 48 and no multiple of 49, so the text points to a covered centre. The length
    // proposed keeps the two blocks: 2 * 49 = 98.
    EXPECT_EQ(centre_fault_of_text(cut, 96),
              "the centre is cut out, so a block takes 49 letters, and the text's 96 fill blocks "
              "of 48: cover the centre (bit 0 at row 4, column 4) or write 98 letters");
    // The reverse case: 98 is 2 * 49 and no multiple of 48, and two blocks of 48 give the 96
    // proposed.
    EXPECT_EQ(centre_fault_of_text(covered, 98),
              "the centre is covered, so a block takes 48 letters, and the text's 98 fill blocks "
              "of 49: cut the centre out (bit 1 at row 4, column 4) or write 96 letters");
    // Blocks of the grille's own, of both (48 * 49) or of neither: nothing to say.
    EXPECT_EQ(centre_fault_of_text(cut, 98), std::nullopt);
    EXPECT_EQ(centre_fault_of_text(covered, 96), std::nullopt);
    // 2352 letters fill 48 blocks of 49 as well as 49 blocks of 48, so the length is no evidence
    // against the grille as it is.
    EXPECT_EQ(centre_fault_of_text(cut, 48 * 49), std::nullopt);
    EXPECT_EQ(centre_fault_of_text(cut, 50), std::nullopt);
    // An even side has no centre cell, so no advice about one may appear, even though 63 letters
    // do not fill a block of 64.
    EXPECT_EQ(centre_fault_of_text(Grille::of_side(8), 63), std::nullopt);
}

TEST(BoardPicture, MarksTheCentreCutOutOrCovered) {
    // Bits say that the centre is cut out but not in which position it is read, so the legend ends
    // without a position.
    EXPECT_EQ(board_picture(diagnose_key(u"100011000")),
              "    123\n"
              "  1 O..\n"
              "  2 .CO\n"
              "  3 ...\n"
              "O hole, . covered, C the centre, cut out\n");
    // Skips the drawing and compares only the legend. Each line for side 3 takes 8 characters (4
    // of margin, 3 cells and the line break), and there are 4 lines, the column numbers and three
    // rows, so the legend starts at 32. The centre digit 4 adds the reading position to it.
    EXPECT_EQ(board_picture(diagnose_key(u"142341423")).substr(4 * 8),
              "O hole, . covered, C the centre, cut out (read in the last position)\n");
    EXPECT_EQ(board_picture(diagnose_key(u"100001000")),
              "    123\n"
              "  1 O..\n"
              "  2 .cO\n"
              "  3 ...\n"
              "O hole, . covered, c the centre, not cut out\n");
}

TEST(BoardPicture, MarksHolesAndTheGroupsAtFault) {
    // Holes at (1,1), (2,2), (3,1) and (4,4): the corners have two, and the group of (2,1) has
    // none, so both kinds of fault show in one picture.
    const KeyDiagnosis d = diagnose_key(u"1000010010000001");
    // Takes the column numbers and four rows, 5 lines of 4 + 4 + 1 = 9 characters, and leaves the
    // legend out. In the corner group the holes are X and the other cells x; the cells of the
    // group without a hole are '-'; sound groups keep O and '.'.
    EXPECT_EQ(board_picture(d).substr(0, 5 * 9),
              "    1234\n"
              "  1 X.-x\n"
              "  2 -O..\n"
              "  3 O..-\n"
              "  4 x-.X\n");
    // Three characters fit no board, so there is no side to draw and the picture is an empty
    // string, without even a legend.
    EXPECT_EQ(board_picture(diagnose_key(u"001")), "");
}

}  // namespace
}  // namespace velmar::analysis
