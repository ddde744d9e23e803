// Known-plaintext recovery: the grilles found are exactly those that turn the
// plaintext into the cryptogram, checked against trying every grille.

#include "analysis/known_plaintext.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>

#include "analysis/permutation.h"
#include "tests/analysis/grille_from_holes.h"

namespace velmar::analysis {
namespace {

using testing::grille_from_holes;

// Every valid grille of size n: each group's hole one of its four cells.
std::vector<Grille> every_grille(int n) {
    const auto groups = board_groups_of_side(2 * n);
    std::vector<Grille> grilles;
    const std::uint64_t count = std::uint64_t{1} << (2 * groups.size());
    for (std::uint64_t code = 0; code < count; ++code) {
        Grille grille = Grille::of_size(n);
        for (std::size_t g = 0; g < groups.size(); ++g)
            grille.set_hole(groups[g].cells[(code >> (2 * g)) & 3]);
        grilles.push_back(std::move(grille));
    }
    return grilles;
}

std::u16string random_letters(std::mt19937& random, std::size_t length, int alphabet) {
    std::uniform_int_distribution<int> letter(0, alphabet - 1);
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char16_t>(u'A' + letter(random));
    return text;
}

TEST(Recovery, WindowExampleHasOneGrille) {
    const Recovery found =
        recover_grilles(u"IEAMNBFJCOKGHLPD", u"ABCDEFGHIJKLMNOP", 4, Turn::clockwise, false);
    ASSERT_EQ(found.grilles.size(), 1u);
    EXPECT_EQ(found.grilles[0], grille_from_holes(2, {3, 6, 9, 16}));
    EXPECT_EQ(found.count, "1");
    EXPECT_TRUE(found.complete);
}

TEST(Recovery, CounterclockwiseExampleOnlyInItsDirection) {
    const std::u16string plain = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::u16string cryptogram = u"AJS1B2KCTL3DEUMFNO45V6GWXP7HY8QZRI90";
    const Recovery found = recover_grilles(cryptogram, plain, 6, Turn::counterclockwise, false);
    ASSERT_EQ(found.grilles.size(), 1u);
    EXPECT_EQ(found.grilles[0], grille_from_holes(3, {1, 5, 8, 12, 13, 16, 23, 28, 34}));
    EXPECT_TRUE(recover_grilles(cryptogram, plain, 6, Turn::clockwise, false).none());
    EXPECT_TRUE(recover_grilles(cryptogram, plain, 6, Turn::counterclockwise, true).none());
}

TEST(Recovery, LargestBoardInEveryConventionAndOverTwoBlocks) {
    std::mt19937 random(7);
    Mt19937Random grilles(8);
    for (const Turn turn : {Turn::clockwise, Turn::counterclockwise}) {
        for (const bool reverse : {false, true}) {
            for (const std::size_t blocks : {1u, 2u}) {
                const Grille grille = random_grille(15, grilles);
                const std::u16string plain = random_letters(random, 900 * blocks, 26);
                const Convention convention{turn, 0, reverse};
                const Recovery found =
                    recover_grilles(encrypt(grille, convention, plain), plain, 30, turn, reverse);
                ASSERT_EQ(found.grilles.size(), 1u);
                EXPECT_EQ(found.grilles[0], grille);
                EXPECT_EQ(found.count, "1");
                EXPECT_TRUE(found.complete);
            }
        }
    }
}

TEST(Recovery, OneRepeatedLetterFitsEveryGrille) {
    for (const int n : {1, 2, 3}) {
        const std::u16string text(static_cast<std::size_t>(4 * n * n), u'E');
        const Recovery found = recover_grilles(text, text, 2 * n, Turn::clockwise, false);
        EXPECT_EQ(found.count, std::to_string(std::uint64_t{1} << (2 * n * n)));
        EXPECT_TRUE(found.complete);
    }
    const std::u16string largest(900, u'E');
    const Recovery found =
        recover_grilles(largest, largest, 30, Turn::clockwise, false, RecoveryLimits{.listed = 3});
    // 4^225 has 136 digits.
    EXPECT_EQ(found.count.size(), 136u);
    EXPECT_TRUE(found.count.starts_with("2907354897182427562197295231552018137"));
    ASSERT_EQ(found.grilles.size(), 3u);
    EXPECT_EQ(std::set<std::vector<int>>({found.grilles[0].hole_indices(),
                                          found.grilles[1].hole_indices(),
                                          found.grilles[2].hole_indices()})
                  .size(),
              3u);
    for (const Grille& grille : found.grilles)
        EXPECT_TRUE(grille.is_valid());
}

// Texts of two or three letters fit many grilles: the search finds exactly the
// ones that trying every grille finds.
TEST(Recovery, FindsExactlyTheGrillesThatTryingEveryOneFinds) {
    std::mt19937 random(3);
    for (const int n : {2, 3}) {
        const std::vector<Grille> all = every_grille(n);
        const auto cells = static_cast<std::size_t>(4 * n * n);
        // Trying all 262144 grilles of size 3 is slow: fewer trials there.
        for (int trial = 0; trial < (n == 2 ? 8 : 2); ++trial) {
            const Turn turn = trial % 2 == 0 ? Turn::clockwise : Turn::counterclockwise;
            const bool reverse = trial % 3 == 0;
            const Convention convention{turn, 0, reverse};
            const std::u16string plain = random_letters(random, cells, 2 + trial % 2);
            const Grille& secret = all[random() % all.size()];
            const std::u16string cryptogram = encrypt(secret, convention, plain);

            std::set<std::vector<int>> expected;
            for (const Grille& grille : all)
                if (encrypt(grille, convention, plain) == cryptogram)
                    expected.insert(grille.hole_indices());
            const Recovery found = recover_grilles(cryptogram, plain, 2 * n, turn, reverse,
                                                   RecoveryLimits{.listed = all.size()});
            std::set<std::vector<int>> got;
            for (const Grille& grille : found.grilles)
                got.insert(grille.hole_indices());
            EXPECT_EQ(got, expected) << "n=" << n << " trial=" << trial;
            EXPECT_EQ(found.count, std::to_string(expected.size()));
            EXPECT_EQ(found.grilles.size(), expected.size());
        }
    }
}

// Every valid grille of an odd side with its centre cut out or not.
std::vector<Grille> every_grille_of_side(int side, bool centre_cut) {
    const auto groups = board_groups_of_side(side);
    std::vector<Grille> grilles;
    const std::uint64_t count = std::uint64_t{1} << (2 * groups.size());
    for (std::uint64_t code = 0; code < count; ++code) {
        Grille grille = Grille::of_side(side);
        for (std::size_t g = 0; g < groups.size(); ++g)
            grille.set_hole(groups[g].cells[(code >> (2 * g)) & 3]);
        grille.set_hole(centre_index(side), centre_cut);
        grilles.push_back(std::move(grille));
    }
    return grilles;
}

// On odd boards, texts of two or three letters: the grilles found, each with the rule that
// reads its centre, are exactly those that trying every grille under every rule asked finds.
// A covered centre holds a null that must not be compared: it is a letter of neither text.
TEST(Recovery, OddBoardsFindExactlyTheGrillesThatTryingEveryOneFinds) {
    std::mt19937 random(11);
    struct Case {
        int side;
        bool centre_cut;
        std::optional<Centre> asked;  // none: both rules searched
    };
    const std::vector<Case> cases{{3, true, std::nullopt},  {3, true, Centre::last},
                                  {3, false, std::nullopt}, {5, true, std::nullopt},
                                  {5, true, Centre::first}, {5, false, Centre::last}};
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto [side, centre_cut, asked] = cases[c];
        const std::vector<Grille> all = every_grille_of_side(side, centre_cut);
        std::vector<Centre> rules{Centre::first, Centre::last};
        if (asked) rules = {*asked};
        for (int trial = 0; trial < 4; ++trial) {
            const Turn turn = trial % 2 == 0 ? Turn::clockwise : Turn::counterclockwise;
            const bool reverse = trial >= 2;
            const Grille& secret = all[random() % all.size()];
            const Convention secret_convention{turn, 0, reverse, rules[random() % rules.size()]};
            const std::u16string plain = random_letters(
                random, static_cast<std::size_t>(2 * secret.text_cell_count()), 2 + trial % 2);
            const std::u16string cryptogram =
                encrypt(secret, secret_convention, plain, centre_cut ? u"" : u"%%");

            std::set<std::pair<std::vector<int>, Centre>> expected;
            for (const Centre rule : rules)
                for (const Grille& grille : all)
                    if (decrypt(grille, {turn, 0, reverse, rule}, cryptogram) == plain)
                        expected.emplace(grille.hole_indices(), centre_cut ? rule : Centre::first);
            const Recovery found = recover_grilles(cryptogram, plain, side, turn, reverse,
                                                   RecoveryLimits{.listed = 2 * all.size()}, asked);
            std::set<std::pair<std::vector<int>, Centre>> got;
            ASSERT_EQ(found.centres.size(), found.grilles.size());
            for (std::size_t k = 0; k < found.grilles.size(); ++k)
                got.emplace(found.grilles[k].hole_indices(), found.centres[k]);
            const std::string at = "case " + std::to_string(c) + " trial " + std::to_string(trial);
            EXPECT_TRUE(expected.contains(
                {secret.hole_indices(), centre_cut ? secret_convention.centre : Centre::first}))
                << at;
            EXPECT_EQ(got, expected) << at;
            EXPECT_EQ(found.count, std::to_string(expected.size())) << at;
            EXPECT_EQ(found.grilles.size(), expected.size()) << at;
            EXPECT_TRUE(found.complete) << at;
        }
    }
}

TEST(Recovery, LargestOddBoardWithItsCentreCutOutOrNot) {
    std::mt19937 random(5);
    Mt19937Random grilles(6);
    for (const bool centre_cut : {true, false}) {
        for (const Centre rule : {Centre::first, Centre::last}) {
            const Grille grille = random_grille_of_side(29, grilles, centre_cut);
            const Convention convention{Turn::counterclockwise, 0, rule == Centre::last, rule};
            const std::u16string plain =
                random_letters(random, 2 * static_cast<std::size_t>(grille.text_cell_count()), 26);
            const std::u16string cryptogram = encrypt(grille, convention, plain, u"QQ");
            ASSERT_EQ(cryptogram.size(), 2u * 841u);
            const Recovery found =
                recover_grilles(cryptogram, plain, 29, convention.turn, convention.reverse);
            ASSERT_EQ(found.grilles.size(), 1u) << centre_cut;
            EXPECT_EQ(found.grilles[0], grille);
            EXPECT_EQ(found.count, "1");
            EXPECT_TRUE(found.complete);
            if (centre_cut) {
                EXPECT_EQ(found.centres[0], rule);
            }
        }
    }
}

// One letter throughout: every grille fits, under both rules when the centre is cut out, and
// the null of a covered centre, another letter, is not compared.
TEST(Recovery, OneRepeatedLetterOnAnOddBoard) {
    const std::u16string cut(9, u'E');
    const Recovery both = recover_grilles(cut, cut, 3, Turn::clockwise, false);
    EXPECT_EQ(both.count, "32");  // 4^2 grilles, each read first and last
    EXPECT_TRUE(both.complete);
    ASSERT_EQ(both.grilles.size(), 32u);
    EXPECT_EQ(both.centres.front(), Centre::first);
    EXPECT_EQ(both.centres.back(), Centre::last);
    const Recovery last = recover_grilles(cut, cut, 3, Turn::clockwise, false, {}, Centre::last);
    EXPECT_EQ(last.count, "16");

    const std::u16string covered = u"EEEEXEEEE";
    const Recovery none = recover_grilles(covered, std::u16string(8, u'E'), 3, Turn::clockwise,
                                          false, RecoveryLimits{.listed = 2});
    EXPECT_EQ(none.count, "16");
    EXPECT_TRUE(none.complete);
    ASSERT_EQ(none.grilles.size(), 2u);
    EXPECT_FALSE(none.grilles[0].centre_cut());

    // 2 x 4^210 on the largest odd board: 127 digits, listed up to the limit.
    const std::u16string largest(841, u'E');
    const Recovery many =
        recover_grilles(largest, largest, 29, Turn::clockwise, false, RecoveryLimits{.listed = 3});
    EXPECT_EQ(many.count.size(), 127u);
    EXPECT_TRUE(many.complete);
    EXPECT_EQ(many.grilles.size(), 3u);
}

// The limits hold over both rules together.
TEST(Recovery, OddBoardLimitsCoverBothRules) {
    const std::u16string plain = std::u16string(24, u'A') + u'B';
    Mt19937Random grilles(2);
    const Grille grille = random_grille_of_side(5, grilles);
    const std::u16string cryptogram = encrypt(grille, {}, plain);
    const Recovery all = recover_grilles(cryptogram, plain, 5, Turn::clockwise, false);
    ASSERT_TRUE(all.complete);
    ASSERT_GT(std::stoull(all.count), 3u);
    const Recovery some = recover_grilles(cryptogram, plain, 5, Turn::clockwise, false,
                                          RecoveryLimits{.listed = 1, .counted = 3});
    EXPECT_EQ(some.grilles.size(), 1u);
    EXPECT_EQ(some.count, "3");
    EXPECT_FALSE(some.complete);
    const Recovery cut_short =
        recover_grilles(cryptogram, plain, 5, Turn::clockwise, false, RecoveryLimits{.steps = 5});
    EXPECT_FALSE(cut_short.complete);
}

TEST(Recovery, OtherLettersHaveNoGrille) {
    EXPECT_TRUE(recover_grilles(u"IEAMNBFJCOKGHLPX", u"ABCDEFGHIJKLMNOP", 4, Turn::clockwise, false)
                    .none());
}

TEST(Recovery, StopsCountingAtItsLimitAndSaysSo) {
    const std::u16string plain = std::u16string(35, u'A') + u'B';
    const Grille grille = grille_from_holes(3, {1, 5, 8, 12, 13, 16, 23, 28, 34});
    const std::u16string cryptogram = encrypt(grille, {}, plain);
    const Recovery all = recover_grilles(cryptogram, plain, 6, Turn::clockwise, false);
    ASSERT_GT(std::stoull(all.count), 3u);
    const Recovery some = recover_grilles(cryptogram, plain, 6, Turn::clockwise, false,
                                          RecoveryLimits{.listed = 1, .counted = 3});
    EXPECT_EQ(some.grilles.size(), 1u);
    EXPECT_EQ(some.count, "3");
    EXPECT_FALSE(some.complete);
}

}  // namespace
}  // namespace velmar::analysis
