// Known-plaintext recovery: the grilles found are exactly those that turn the
// plaintext into the cryptogram, checked against trying every grille.

#include "analysis/known_plaintext.h"

#include <gtest/gtest.h>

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
        recover_grilles(u"IEAMNBFJCOKGHLPD", u"ABCDEFGHIJKLMNOP", 2, Turn::clockwise, false);
    ASSERT_EQ(found.grilles.size(), 1u);
    EXPECT_EQ(found.grilles[0], grille_from_holes(2, {3, 6, 9, 16}));
    EXPECT_EQ(found.count, "1");
    EXPECT_TRUE(found.complete);
}

TEST(Recovery, CounterclockwiseExampleOnlyInItsDirection) {
    const std::u16string plain = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::u16string cryptogram = u"AJS1B2KCTL3DEUMFNO45V6GWXP7HY8QZRI90";
    const Recovery found = recover_grilles(cryptogram, plain, 3, Turn::counterclockwise, false);
    ASSERT_EQ(found.grilles.size(), 1u);
    EXPECT_EQ(found.grilles[0], grille_from_holes(3, {1, 5, 8, 12, 13, 16, 23, 28, 34}));
    EXPECT_TRUE(recover_grilles(cryptogram, plain, 3, Turn::clockwise, false).none());
    EXPECT_TRUE(recover_grilles(cryptogram, plain, 3, Turn::counterclockwise, true).none());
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
                    recover_grilles(encrypt(grille, convention, plain), plain, 15, turn, reverse);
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
        const Recovery found = recover_grilles(text, text, n, Turn::clockwise, false);
        EXPECT_EQ(found.count, std::to_string(std::uint64_t{1} << (2 * n * n)));
        EXPECT_TRUE(found.complete);
    }
    const std::u16string largest(900, u'E');
    const Recovery found =
        recover_grilles(largest, largest, 15, Turn::clockwise, false, RecoveryLimits{.listed = 3});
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
            const Recovery found = recover_grilles(cryptogram, plain, n, turn, reverse,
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

TEST(Recovery, OtherLettersHaveNoGrille) {
    EXPECT_TRUE(recover_grilles(u"IEAMNBFJCOKGHLPX", u"ABCDEFGHIJKLMNOP", 2, Turn::clockwise, false)
                    .none());
}

TEST(Recovery, StopsCountingAtItsLimitAndSaysSo) {
    const std::u16string plain = std::u16string(35, u'A') + u'B';
    const Grille grille = grille_from_holes(3, {1, 5, 8, 12, 13, 16, 23, 28, 34});
    const std::u16string cryptogram = encrypt(grille, {}, plain);
    const Recovery all = recover_grilles(cryptogram, plain, 3, Turn::clockwise, false);
    ASSERT_GT(std::stoull(all.count), 3u);
    const Recovery some = recover_grilles(cryptogram, plain, 3, Turn::clockwise, false,
                                          RecoveryLimits{.listed = 1, .counted = 3});
    EXPECT_EQ(some.grilles.size(), 1u);
    EXPECT_EQ(some.count, "3");
    EXPECT_FALSE(some.complete);
}

}  // namespace
}  // namespace velmar::analysis
