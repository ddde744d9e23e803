// Placing a crib: the holes it implies are those every grille reading it there shares,
// checked against trying every grille on small boards, and never wrong on larger ones.

#include "analysis/crib_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "analysis/permutation.h"

namespace velmar::analysis {
namespace {

// The hole member of every group of a valid grille.
std::vector<int> holes_of(const Grille& grille) {
    std::vector<int> holes;
    for (const Group& group : board_groups_of_side(grille.side()))
        for (int m = 0; m < 4; ++m)
            if (grille.is_hole(group.cells[static_cast<std::size_t>(m)])) holes.push_back(m);
    return holes;
}

int count_fixed(const CribImplication& found) {
    return static_cast<int>(
        std::count_if(found.fixed.begin(), found.fixed.end(), [](int hole) { return hole >= 0; }));
}

// The letters of an English passage, enough for two blocks of the largest board tested.
const std::u16string english =
    u"ITWASTHEBESTOFTIMESITWASTHEWORSTOFTIMESITWASTHEAGEOFWISDOMITWASTHEAGEOFFOOLISHNESS"
    u"ITWASTHEEPOCHOFBELIEFITWASTHEEPOCHOFINCREDULITYITWASTHESEASONOFLIGHTITWASTHESEASON"
    u"OFDARKNESSITWASTHESPRINGOFHOPEITWASTHEWINTEROFDESPAIRWEHADEVERYTHINGBEFOREUSWEHAD"
    u"NOTHINGBEFOREUSWEWEREALLGOINGDIRECTTOHEAVENWEWEREALLGOINGDIRECTTHEOTHERWAYINSHORT"
    u"THEPERIODWASSOFARLIKETHEPRESENTPERIODTHATSOMEOFITSNOISIESTAUTHORITIESINSISTEDONIT"
    u"SBEINGRECEIVEDFORGOODORFOREVILINTHESUPERLATIVEDEGREEOFCOMPARISONONLY";

struct Case {
    int n;
    Convention convention;
    int blocks;
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    return "n" + std::to_string(c.n) + "_" + std::string(turn_name(c.convention.turn)) + "_start" +
           std::to_string(c.convention.start) + (c.convention.reverse ? "_reverse" : "") +
           "_blocks" + std::to_string(c.blocks);
}

class TruePlacement : public ::testing::TestWithParam<Case> {};

// A crib taken from the plaintext at its own place fits, the search ends, and every hole it
// implies is the true grille's; at the text's start an 18-letter crib implies some holes.
TEST_P(TruePlacement, FitsAndImpliesOnlyTrueHoles) {
    const Case& c = GetParam();
    Mt19937Random random(
        static_cast<std::uint64_t>(100 * c.n + 10 * c.convention.start + c.blocks));
    const Grille grille = random_grille(c.n, random);
    const std::vector<int> truth = holes_of(grille);
    const int block = 4 * c.n * c.n;
    const std::u16string plain = english.substr(0, static_cast<std::size_t>(c.blocks * block));
    const std::u16string cryptogram = encrypt(grille, c.convention, plain);
    ASSERT_EQ(decrypt(grille, c.convention, cryptogram), plain);

    const int quarter = c.n * c.n;
    // The text's start, the middle of the first quarter, a place across its end, one across
    // the end of the first block and the text's end.
    const std::vector<std::pair<int, int>> places = {
        {0, 10},          {0, 18},        {quarter / 2, 8},
        {quarter - 4, 8}, {block - 3, 6}, {static_cast<int>(plain.size()) - 7, 7}};
    for (const auto& [position, length] : places) {
        SCOPED_TRACE("crib at " + std::to_string(position));
        const CribAt crib{
            plain.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(length)),
            position};
        const CribImplication found = place_crib(cryptogram, c.n, c.convention, crib, {});
        ASSERT_TRUE(found.complete);
        ASSERT_TRUE(found.fits);
        ASSERT_EQ(found.fixed.size(), truth.size());
        for (std::size_t g = 0; g < truth.size(); ++g)
            if (found.fixed[g] >= 0) {
                EXPECT_EQ(found.fixed[g], truth[g]) << "group " << g;
            }
        if (length == 18) {
            EXPECT_GE(count_fixed(found), 4);
        }
    }
}

std::vector<Case> true_cases() {
    std::vector<Case> cases;
    for (const int n : {4, 5, 6})
        for (const Turn turn : {Turn::clockwise, Turn::counterclockwise})
            for (int start = 0; start < 4; ++start)
                for (const bool reverse : {false, true})
                    cases.push_back({n, {turn, start, reverse}, n == 4 ? 2 : 1});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Conventions, TruePlacement, ::testing::ValuesIn(true_cases()), case_name);

// A 10 x 10 board's cryptogram of the passage's first hundred letters, with its grille.
struct Example {
    Grille grille = Grille::of_size(5);
    std::vector<int> truth;
    std::u16string plain, cryptogram;
};

Example example(const Convention& convention) {
    Example e;
    Mt19937Random random(2026);
    e.grille = random_grille(5, random);
    e.truth = holes_of(e.grille);
    e.plain = english.substr(0, 100);
    e.cryptogram = encrypt(e.grille, convention, e.plain);
    return e;
}

// Fourteen letters of the passage a few places away from their own, where no grille reads
// them. (On this board many such shifts do fit: fourteen common letters can be read from a
// hundred cells in many ways. The small boards' test checks the answers, fitting or not,
// against every grille.)
TEST(CribPlacement, WordAwayFromItsPlaceDoesNotFit) {
    const Convention convention{Turn::counterclockwise, 1, false};
    const Example e = example(convention);
    for (const auto& [from, to] :
         std::vector<std::pair<int, int>>{{20, 18}, {20, 23}, {40, 41}, {70, 67}}) {
        SCOPED_TRACE(std::to_string(from) + " at " + std::to_string(to));
        const CribAt crib{e.plain.substr(static_cast<std::size_t>(from), 14), to};
        const CribImplication found = place_crib(e.cryptogram, 5, convention, crib, {});
        EXPECT_TRUE(found.complete);
        EXPECT_FALSE(found.fits);
        EXPECT_EQ(found.fixed, std::vector<int>(25, -1));
        // At its own place it fits.
        EXPECT_TRUE(place_crib(e.cryptogram, 5, convention, {crib.word, from}, {}).fits);
    }
}

// Holes already fixed are kept: true ones add to what the crib implies, a wrong one for a
// group the crib fixes leaves no grille.
TEST(CribPlacement, KnownHolesAreKept) {
    const Convention convention{Turn::clockwise, 2, true};
    const Example e = example(convention);
    const CribAt crib{e.plain.substr(0, 18), 0};
    const CribImplication alone = place_crib(e.cryptogram, 5, convention, crib, {});
    ASSERT_TRUE(alone.fits);
    ASSERT_GE(count_fixed(alone), 4);

    std::vector<int> known(25, -1);
    for (std::size_t g = 0; g < 25; g += 6)
        if (alone.fixed[g] < 0) known[g] = e.truth[g];
    const CribImplication with_known = place_crib(e.cryptogram, 5, convention, crib, known);
    ASSERT_TRUE(with_known.fits);
    EXPECT_TRUE(with_known.complete);
    for (std::size_t g = 0; g < 25; ++g) {
        if (alone.fixed[g] >= 0) {
            EXPECT_EQ(with_known.fixed[g], alone.fixed[g]) << g;
        }
        if (known[g] >= 0) {
            EXPECT_EQ(with_known.fixed[g], known[g]) << g;
        }
        if (with_known.fixed[g] >= 0) {
            EXPECT_EQ(with_known.fixed[g], e.truth[g]) << g;
        }
    }

    const auto implied = static_cast<std::size_t>(
        std::find_if(alone.fixed.begin(), alone.fixed.end(), [](int hole) { return hole >= 0; }) -
        alone.fixed.begin());
    std::vector<int> wrong(25, -1);
    wrong[implied] = (alone.fixed[implied] + 1) % 4;
    const CribImplication refused = place_crib(e.cryptogram, 5, convention, crib, wrong);
    EXPECT_TRUE(refused.complete);
    EXPECT_FALSE(refused.fits);
    EXPECT_EQ(refused.fixed, std::vector<int>(25, -1));
}

// A crib over two blocks reads the same cells in both: the letters of each must be there.
// One block tells nothing (all its letters are the same), the other fixes the grille.
TEST(CribPlacement, EveryBlockOfACellIsRead) {
    const std::u16string same(16, u'A');
    const std::u16string distinct = u"ABCDEFGHIJKLMNOP";
    Mt19937Random random(4);
    const Grille grille = random_grille(2, random);
    for (const std::u16string& plain : {same + distinct, distinct + same})
        for (const Convention& convention :
             {Convention{}, Convention{Turn::counterclockwise, 1, true}}) {
            SCOPED_TRACE(std::string(turn_name(convention.turn)));
            const CribImplication found =
                place_crib(encrypt(grille, convention, plain), 2, convention, {plain, 0}, {});
            EXPECT_TRUE(found.complete);
            EXPECT_TRUE(found.fits);
            EXPECT_EQ(found.fixed, holes_of(grille));
        }
}

TEST(CribPlacement, StepLimitGivesUpWithNothingImplied) {
    const Convention convention{};
    const Example e = example(convention);
    const CribAt crib{e.plain.substr(0, 18), 0};
    ASSERT_TRUE(place_crib(e.cryptogram, 5, convention, crib, {}).complete);
    const CribImplication found = place_crib(e.cryptogram, 5, convention, crib, {}, {10});
    EXPECT_FALSE(found.complete);
    EXPECT_FALSE(found.fits);
    EXPECT_EQ(found.fixed, std::vector<int>(25, -1));
}

// Input the search cannot take is a crib that does not fit, not a crash.
TEST(CribPlacement, BadInputDoesNotFit) {
    const Convention convention{};
    const Example e = example(convention);
    struct Row {
        const char* name;
        std::u16string cryptogram;
        int n;
        CribAt crib;
        std::vector<int> known;
        std::size_t groups;
    };
    const std::u16string word = e.plain.substr(0, 6);
    const std::vector<Row> rows = {
        {"empty_crib", e.cryptogram, 5, {u"", 0}, {}, 25},
        {"before_the_text", e.cryptogram, 5, {word, -1}, {}, 25},
        {"past_the_end", e.cryptogram, 5, {word, 95}, {}, 25},
        {"far_past_the_end", e.cryptogram, 5, {word, 2'000'000'000}, {}, 25},
        {"size_zero", e.cryptogram, 0, {word, 0}, {}, 0},
        {"size_sixteen", e.cryptogram, 16, {word, 0}, {}, 0},
        {"not_whole_blocks", e.cryptogram.substr(0, 99), 5, {word, 0}, {}, 25},
        {"empty_cryptogram", u"", 5, {word, 0}, {}, 25},
        {"known_wrong_length", e.cryptogram, 5, {word, 0}, std::vector<int>(24, -1), 25},
        {"known_bad_member", e.cryptogram, 5, {word, 0}, std::vector<int>(25, 4), 25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CribImplication found =
            place_crib(row.cryptogram, row.n, convention, row.crib, row.known);
        EXPECT_FALSE(found.fits);
        EXPECT_EQ(found.fixed, std::vector<int>(row.groups, -1));
    }
}

// Every valid grille of size n, by the hole member of each group.
std::vector<std::vector<int>> every_hole_choice(int n) {
    const int groups = n * n;
    std::vector<std::vector<int>> choices;
    for (std::uint32_t code = 0; code < (std::uint32_t{1} << (2 * groups)); ++code) {
        std::vector<int> holes(static_cast<std::size_t>(groups));
        for (int g = 0; g < groups; ++g)
            holes[static_cast<std::size_t>(g)] = static_cast<int>((code >> (2 * g)) & 3);
        choices.push_back(std::move(holes));
    }
    return choices;
}

Grille grille_with(int n, const std::vector<int>& holes) {
    Grille grille = Grille::of_size(n);
    const auto groups = board_groups_of_side(2 * n);
    for (std::size_t g = 0; g < groups.size(); ++g)
        grille.set_hole(groups[g].cells[static_cast<std::size_t>(holes[g])]);
    return grille;
}

// What trying every grille gives: the crib fits when some grille that keeps the known holes
// reads it there, and a group is fixed when all of them share its hole.
CribImplication by_trying_all(const std::vector<std::vector<int>>& choices,
                              const std::vector<std::u16string>& texts, const CribAt& crib,
                              const std::vector<int>& known) {
    CribImplication result;
    const std::size_t groups = choices.front().size();
    result.fixed.assign(groups, -1);
    std::vector<int> shared(groups, -2);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        bool keeps = true;
        for (std::size_t g = 0; g < known.size(); ++g)
            keeps = keeps && (known[g] < 0 || known[g] == choices[i][g]);
        if (!keeps || texts[i].compare(static_cast<std::size_t>(crib.position), crib.word.size(),
                                       crib.word) != 0)
            continue;
        result.fits = true;
        for (std::size_t g = 0; g < groups; ++g)
            shared[g] = shared[g] == -2 || shared[g] == choices[i][g] ? choices[i][g] : -1;
    }
    for (std::size_t g = 0; g < groups; ++g)
        result.fixed[g] = shared[g] >= 0 ? shared[g] : -1;
    return result;
}

class AgainstEveryGrille : public ::testing::TestWithParam<Case> {};

// On boards small enough to try every grille, the placement's answer is exactly theirs, for
// cribs taken from the plaintext (which fit) and words drawn at random (which mostly do not),
// with and without known holes, among them wrong ones.
TEST_P(AgainstEveryGrille, ImpliesExactlyWhatEveryGrilleShares) {
    const Case& c = GetParam();
    std::mt19937 random(static_cast<unsigned>(1000 * c.n + 100 * c.convention.start +
                                              10 * c.blocks + (c.convention.reverse ? 1 : 0)));
    Mt19937Random draw(random());
    const Grille grille = random_grille(c.n, draw);
    const std::vector<int> truth = holes_of(grille);
    const auto length = static_cast<std::size_t>(c.blocks * 4 * c.n * c.n);
    // Three letters, so that a crib is read many ways and implies some holes, not all.
    std::uniform_int_distribution<int> letter(0, 2);
    std::u16string plain;
    for (std::size_t i = 0; i < length; ++i)
        plain += static_cast<char16_t>(u'A' + letter(random));
    const std::u16string cryptogram = encrypt(grille, c.convention, plain);

    const auto choices = every_hole_choice(c.n);
    std::vector<std::u16string> texts;
    texts.reserve(choices.size());
    for (const auto& holes : choices)
        texts.push_back(decrypt(grille_with(c.n, holes), c.convention, cryptogram));

    int fitted = 0, implied = 0;
    for (int trial = 0; trial < 24; ++trial) {
        // On the smallest board some cribs are longer than a block, so that two of their
        // letters fall on the same cell.
        const auto size = static_cast<std::size_t>(c.n == 2 && trial % 6 == 4 ? 36 : 2 + trial % 7);
        std::uniform_int_distribution<std::size_t> at(0, length - size);
        CribAt crib{{}, static_cast<int>(at(random))};
        if (trial % 3 == 2) {
            for (std::size_t i = 0; i < size; ++i)
                crib.word += static_cast<char16_t>(u'A' + letter(random));
        } else {
            crib.word = plain.substr(static_cast<std::size_t>(crib.position), size);
            // Now and then the plaintext's letters a place away from their own.
            if (trial % 5 == 4) crib.position = crib.position > 0 ? crib.position - 1 : 1;
        }
        std::vector<int> known;
        if (trial % 4 != 0) {
            known.assign(truth.size(), -1);
            std::uniform_int_distribution<std::size_t> group(0, truth.size() - 1);
            for (int k = 0; k < trial % 4; ++k) {
                const std::size_t g = group(random);
                known[g] = truth[g];
            }
            if (trial % 8 == 3) known[group(random)] = static_cast<int>(random() % 4);
        }
        SCOPED_TRACE("trial " + std::to_string(trial));
        const CribImplication expected = by_trying_all(choices, texts, crib, known);
        const CribImplication found = place_crib(cryptogram, c.n, c.convention, crib, known);
        EXPECT_TRUE(found.complete);
        EXPECT_EQ(found.fits, expected.fits);
        EXPECT_EQ(found.fixed, expected.fixed);
        fitted += expected.fits ? 1 : 0;
        implied += static_cast<int>(std::count_if(expected.fixed.begin(), expected.fixed.end(),
                                                  [](int hole) { return hole >= 0; }));
    }
    // The trials tell something: most cribs fit, and some holes are implied.
    EXPECT_GE(fitted, 12);
    EXPECT_GT(implied, 0);
}

std::vector<Case> small_cases() {
    std::vector<Case> cases;
    for (const Turn turn : {Turn::clockwise, Turn::counterclockwise})
        for (int start = 0; start < 4; ++start)
            for (const bool reverse : {false, true}) {
                cases.push_back({2, {turn, start, reverse}, 3});
                if ((start + static_cast<int>(turn)) % 2 == 0)
                    cases.push_back({3, {turn, start, reverse}, start < 2 ? 1 : 2});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Conventions, AgainstEveryGrille, ::testing::ValuesIn(small_cases()),
                         case_name);

}  // namespace
}  // namespace velmar::analysis

namespace velmar::analysis {
namespace {

// Every valid grille of an odd side, its centre cut out or not.
std::vector<Grille> every_odd_grille(int side, bool centre_cut) {
    const auto groups = board_groups_of_side(side);
    std::vector<Grille> grilles;
    for (std::uint64_t code = 0; code < (std::uint64_t{1} << (2 * groups.size())); ++code) {
        Grille grille = Grille::of_side(side);
        for (std::size_t g = 0; g < groups.size(); ++g)
            grille.set_hole(groups[g].cells[(code >> (2 * g)) & 3]);
        grille.set_hole(centre_index(side), centre_cut);
        grilles.push_back(std::move(grille));
    }
    return grilles;
}

// On a 5 x 5 board, the centre cut out and read first or last, or covered: what a crib
// implies is exactly what every grille that reads it there shares, over two blocks, in every
// direction, start and reading, for cribs true, through the centre's place and false.
TEST(OddBoardPlacement, ImpliesExactlyWhatEveryGrilleReadingTheCribShares) {
    struct Board {
        bool centre_cut;
        Centre centre;
    };
    std::mt19937 random(17);
    for (const Board board :
         {Board{true, Centre::first}, Board{true, Centre::last}, Board{false, Centre::first}}) {
        const std::vector<Grille> all = every_odd_grille(5, board.centre_cut);
        for (int variant = 0; variant < 4; ++variant) {
            const Convention convention{variant % 2 == 0 ? Turn::clockwise : Turn::counterclockwise,
                                        variant, variant >= 2, board.centre};
            const Grille& secret = all[random() % all.size()];
            const auto text_cells = static_cast<std::size_t>(secret.text_cell_count());
            const std::u16string plain =
                english.substr(static_cast<std::size_t>(variant) * 7, 2 * text_cells);
            const std::u16string cryptogram = encrypt(secret, convention, plain, u"QZ");
            std::vector<std::u16string> readings;
            for (const Grille& grille : all)
                readings.push_back(decrypt(grille, convention, cryptogram));
            // The first letters, those about the centre's place in the first block (among the
            // first position's letters or the last's), a stretch across the blocks, and a
            // false crib.
            const int centre_place = board.centre == Centre::first ? 2 : int(text_cells) - 5;
            std::vector<CribAt> cribs{
                {plain.substr(0, 5), 0},
                {plain.substr(static_cast<std::size_t>(centre_place), 4), centre_place},
                {plain.substr(text_cells - 2, 5), int(text_cells) - 2},
                {u"QQQ", 7}};
            for (const CribAt& crib : cribs) {
                SCOPED_TRACE("centre cut " + std::to_string(board.centre_cut) + " variant " +
                             std::to_string(variant) + " crib at " + std::to_string(crib.position));
                std::vector<int> shared(board_groups_of_side(5).size(), -2);
                bool fits = false;
                for (std::size_t k = 0; k < all.size(); ++k) {
                    if (readings[k].compare(static_cast<std::size_t>(crib.position),
                                            crib.word.size(), crib.word) != 0)
                        continue;
                    fits = true;
                    const std::vector<int> holes = holes_of(all[k]);
                    for (std::size_t g = 0; g < shared.size(); ++g)
                        shared[g] = shared[g] == -2 || shared[g] == holes[g] ? holes[g] : -1;
                }
                const CribImplication found =
                    place_crib(cryptogram, CribBoard{5, board.centre_cut}, convention, crib, {});
                ASSERT_TRUE(found.complete);
                ASSERT_EQ(found.fits, fits);
                if (!fits) continue;
                EXPECT_EQ(found.fixed, shared);
            }
        }
    }
}

// On larger odd boards a true crib fits and implies only the true holes, with known holes
// kept; a crib beyond a covered centre's shorter text lies outside it.
TEST(OddBoardPlacement, TrueCribsOnLargerBoards) {
    for (const int side : {9, 13}) {
        for (const bool centre_cut : {true, false}) {
            Mt19937Random random(static_cast<std::uint64_t>(side));
            const Grille grille = random_grille_of_side(side, random, centre_cut);
            const Convention convention{Turn::counterclockwise, 1, side == 13, Centre::last};
            const auto text_cells = static_cast<std::size_t>(grille.text_cell_count());
            const std::u16string plain = english.substr(0, text_cells);
            const std::u16string cryptogram = encrypt(grille, convention, plain, u"Q");
            const std::vector<int> truth = holes_of(grille);
            std::vector<int> known(truth.size(), -1);
            known[0] = truth[0];
            for (const int position : {0, int(text_cells) / 2, int(text_cells) - 24}) {
                SCOPED_TRACE(std::to_string(side) + " at " + std::to_string(position));
                const CribAt crib{plain.substr(static_cast<std::size_t>(position), 24), position};
                const CribImplication found =
                    place_crib(cryptogram, CribBoard{side, centre_cut}, convention, crib, known);
                ASSERT_TRUE(found.complete);
                ASSERT_TRUE(found.fits);
                EXPECT_EQ(found.fixed[0], truth[0]);
                EXPECT_GT(count_fixed(found), 1);
                for (std::size_t g = 0; g < truth.size(); ++g)
                    if (found.fixed[g] >= 0) {
                        EXPECT_EQ(found.fixed[g], truth[g]) << "group " << g;
                    }
            }
            const CribAt beyond{u"AB", static_cast<int>(text_cells) - 1};
            EXPECT_FALSE(
                place_crib(cryptogram, CribBoard{side, centre_cut}, convention, beyond, {}).fits);
        }
    }
}

}  // namespace
}  // namespace velmar::analysis
