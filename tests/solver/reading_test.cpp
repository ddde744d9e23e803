// These tests hold the search's fast reading against the analysis library's decryption.

#include "solver/reading.h"

#include <gtest/gtest.h>

#include <random>

#include "analysis/permutation.h"

namespace velmar::solver {
namespace {

// Gives each group of four cells one hole, at a random one of its four places, so the result is a
// valid key for the reading.
std::vector<std::uint8_t> random_holes(const Reading& reading, std::mt19937_64& rng) {
    std::vector<std::uint8_t> holes(static_cast<std::size_t>(reading.groups()));
    for (auto& h : holes)
        h = static_cast<std::uint8_t>(rng() & 3);
    return holes;
}

// The ones stand at cells 2, 5, 8 and 15, where the cryptogram has A, B, C and D. A quarter turn
// clockwise moves the holes to cells 1, 6, 11 and 12, which give E, F, G and H.
TEST(Reading, WindowExampleOfTheFourByFourBoard) {
    const Reading reading(2, 1);
    const auto holes = reading.holes_from_bits("0010010010000001");
    ASSERT_FALSE(holes.empty());
    const std::u16string cryptogram = u"IEAMNBFJCOKGHLPD";
    std::u16string text(16, u' ');
    reading.read(holes, {}, cryptogram.data(), text.data());
    EXPECT_EQ(text, u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(reading.bits(holes), "0010010010000001");
}

// On an even board every cell holds a text character, so the cryptogram is as long as the text and
// `back` can start blank: write must fill all of it.
TEST(Reading, AgreesWithTheAnalysisLibraryInEveryConvention) {
    std::mt19937_64 rng(7);
    for (int n = 1; n <= 6; ++n) {
        for (int blocks = 1; blocks <= 2; ++blocks) {
            const Reading reading(n, blocks);
            std::u16string cryptogram;
            for (int i = 0; i < reading.length(); ++i)
                cryptogram.push_back(static_cast<char16_t>(0x100 + i));  // every cell told apart
            for (const Turn turn : {Turn::clockwise, Turn::counterclockwise}) {
                for (const bool reverse : {false, true}) {
                    const auto holes = random_holes(reading, rng);
                    const Convention convention{turn, 0, reverse};
                    std::u16string text(cryptogram.size(), u' ');
                    reading.read(holes, convention, cryptogram.data(), text.data());
                    EXPECT_EQ(text,
                              analysis::decrypt(reading.grille(holes), convention, cryptogram))
                        << "n=" << n << " blocks=" << blocks;
                    std::u16string back(text.size(), u' ');
                    reading.write(holes, convention, text.data(), back.data());
                    EXPECT_EQ(back, cryptogram);
                }
            }
        }
    }
}

TEST(Reading, BitsRoundTripAndInvalidKeysRefused) {
    std::mt19937_64 rng(3);
    const Reading reading(4, 1);
    const auto holes = random_holes(reading, rng);
    EXPECT_EQ(reading.holes_from_bits(reading.bits(holes)), holes);
    std::string two_in_a_group = reading.bits(holes);
    // The hole of group 0 is at place holes[0]; the next place, wrapping from 3 to 0, is a second
    // hole in that group. The turning grille would then open the same cell twice.
    two_in_a_group[static_cast<std::size_t>(reading.cell(0, (holes[0] + 1) & 3))] = '1';
    EXPECT_TRUE(reading.holes_from_bits(two_in_a_group).empty());
    // Four bits cannot describe this board of 64 cells.
    EXPECT_TRUE(reading.holes_from_bits("0101").empty());
}

}  // namespace
}  // namespace velmar::solver
