// These tests hold the crack to boards of odd side: the search's fast reading against the
// analysis library's in every centre case, and whole messages cracked without the side or
// the centre rule given, each way the centre can be cut.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "solver/crack.h"
#include "solver/reading.h"

namespace velmar::solver {
namespace {

using analysis::Centre;

// The three ways of reading a centre: cut out and read first or last, or not cut out.
const std::optional<Centre> centre_cases[] = {Centre::first, Centre::last, std::nullopt};

// The analysis library's slower decryption is the yardstick. Each side, centre case, block count,
// turn direction and reading order gets its own random key, and the fast reading must give the
// same text, write the cryptogram back and turn its key into bits and back.
TEST(OddBoardReading, AgreesWithTheAnalysisLibraryInEveryCentreCase) {
    std::mt19937_64 rng(11);
    for (const int side : {3, 5, 7}) {
        for (const auto centre : centre_cases) {
            for (int blocks = 1; blocks <= 2; ++blocks) {
                // A covered centre makes the text shorter than the cryptogram: at side 3 with two
                // blocks there are 18 cells but 16 text characters. That is why the cryptogram is
                // sized by cryptogram_length() and the text by length().
                const Reading reading = Reading::of_side(side, blocks, centre);
                std::u16string cryptogram;
                // Every cell gets a character of its own, so a character taken from a wrong cell
                // shows in the text.
                for (int i = 0; i < reading.cryptogram_length(); ++i)
                    cryptogram.push_back(static_cast<char16_t>(0x100 + i));
                for (const Turn turn : {Turn::clockwise, Turn::counterclockwise}) {
                    for (const bool reverse : {false, true}) {
                        // One entry from 0 to 3 for each group of four cells that turn onto one
                        // another; the centre belongs to no group. Side 5 has (25 - 1) / 4 = 6
                        // groups.
                        std::vector<std::uint8_t> holes(static_cast<std::size_t>(reading.groups()));
                        for (auto& h : holes)
                            h = static_cast<std::uint8_t>(rng() & 3);
                        // The centre rule in the convention is the reading's own.
                        const Convention convention{turn, 0, reverse,
                                                    centre.value_or(Centre::first)};
                        std::u16string text(static_cast<std::size_t>(reading.length()), u' ');
                        reading.read(holes, convention, cryptogram.data(), text.data());
                        const analysis::Grille grille = reading.grille(holes);
                        EXPECT_EQ(grille.centre_cut(), centre.has_value());
                        EXPECT_EQ(text, analysis::decrypt(grille, convention, cryptogram))
                            << "side " << side << " blocks " << blocks;
                        // It starts as a copy of the cryptogram because a covered centre has no
                        // character in the text, so write has nothing to put in that cell.
                        std::u16string back = cryptogram;
                        reading.write(holes, convention, text.data(), back.data());
                        EXPECT_EQ(back, cryptogram);
                        EXPECT_EQ(reading.holes_from_bits(reading.bits(holes)), holes);
                    }
                }
            }
        }
    }
}

// A key's bits also say whether the centre is cut, so a reading takes back only bits that agree
// with its own centre. The refusal is an empty vector.
TEST(OddBoardReading, BitsOfAnotherCentreAreRefused) {
    const Reading cut = Reading::of_side(5, 1, Centre::first);
    const Reading covered = Reading::of_side(5, 1, std::nullopt);
    // Six groups of a 5 by 5 board, each with its hole at 0. Bit 12 is row 2, column 2 (2 * 5 +
    // 2), the centre.
    const std::vector<std::uint8_t> holes(6, 0);
    EXPECT_EQ(cut.bits(holes)[12], '1');
    EXPECT_EQ(covered.bits(holes)[12], '0');
    EXPECT_TRUE(cut.holes_from_bits(covered.bits(holes)).empty());
    EXPECT_TRUE(covered.holes_from_bits(cut.bits(holes)).empty());
}

struct OddMessage {
    analysis::Grille grille = analysis::Grille::of_side(3);
    Convention convention;
    std::u16string cryptogram;
};

// `message` padded with random capitals to one block of a random grille of `side`, its
// centre read as `centre` says, and written through it.
OddMessage encrypted(const std::u16string& message, int side, std::optional<Centre> centre,
                     std::uint64_t seed) {
    // The grille and the padding letters come from two generators with the same seed, so a case
    // gives the same cryptogram on each run.
    Mt19937Random random(seed);
    OddMessage m;
    m.grille = analysis::random_grille_of_side(side, random, centre.has_value());
    // The convention can only say first or last. That the centre is covered is carried by the
    // grille, and the value set here is then a mere filler.
    m.convention.centre = centre.value_or(Centre::first);
    std::mt19937_64 rng(seed);
    std::u16string prepared = message;
    // The message must fit in one block. The 24 letters on side 5 get one padding letter when the
    // centre is cut (25 text cells) and none when it is covered (24).
    while (prepared.size() < static_cast<std::size_t>(m.grille.text_cell_count()))
        prepared.push_back(static_cast<char16_t>(u'A' + rng() % 26));
    // A covered centre still takes up a cell of the cryptogram, so one null letter fills it; a cut
    // centre needs none.
    const std::u16string null(centre ? 0 : 1, static_cast<char16_t>(u'A' + rng() % 26));
    m.cryptogram = analysis::encrypt(m.grille, m.convention, prepared, null);
    return m;
}

// Here an empty `centre` means that the rule is not given and must be found, unlike in
// centre_cases, where it means a centre that is not cut. The side is never set. A refused request
// fails the expectation with its message, and std::get then throws.
CrackReport cracked(const std::u16string& cryptogram, std::optional<Centre> centre = {}) {
    CrackRequest request;
    request.cryptogram = cryptogram;
    request.language = Language::english;
    request.centre = centre;
    request.limits.threads = 2;
    request.limits.seed = 3;
    auto job = CrackJob::prepare(request);
    const auto* message = std::get_if<std::string>(&job);
    EXPECT_EQ(message, nullptr) << *message;
    return std::get<CrackJob>(job).run({});
}

// The report names a covered centre "none", so the expected value is spelled the same way.
std::string name_of(std::optional<Centre> centre) {
    return centre ? std::string(analysis::centre_name(*centre)) : std::string("none");
}

TEST(OddBoardCrack, FindsTheKeyAndTheCentreWithoutTheSideGiven) {
    struct Case {
        int side;
        std::u16string message;
    };
    const Case cases[] = {
        // 24 letters: a centre read last is a letter of the message, not of its padding,
        // where any reading of it would do.
        {5, u"SENDHELPTOTHEFORTBYNIGHT"},
        {7, u"MEETMEATTHEOLDBRIDGEBEFOREDAWNANDBRINGTHEMAP"},
    };
    for (const Case& c : cases) {
        for (const auto centre : centre_cases) {
            SCOPED_TRACE(testing::Message() << "side " << c.side << ", centre " << name_of(centre));
            const OddMessage m = encrypted(c.message, c.side, centre, 5);
            const CrackReport report = cracked(m.cryptogram);
            EXPECT_EQ(report.side, c.side);
            // Size N stands for side 2N, so an odd side has no size and reports 0.
            EXPECT_EQ(report.size, 0);
            ASSERT_TRUE(report.centre());
            EXPECT_EQ(*report.centre(), name_of(centre));
            // Only the message is compared, since the random letters after it are padding.
            EXPECT_EQ(report.text.substr(0, c.message.size()), c.message);
            // The key at the reported start writes the cryptogram back.
            EXPECT_EQ(analysis::decrypt(report.grille, report.convention, m.cryptogram),
                      report.text);
        }
    }
}

// The message has 106 letters, so 15 padding letters fill the 121 cells, and the key has 30 groups
// to settle. The rule is given here, but the side is still left to the crack.
TEST(OddBoardCrack, ElevenByElevenWithTheCentreRuleGiven) {
    const std::u16string message =
        u"THESHIPSAILSATDAWNFROMTHENORTHHARBOURSOKEEPTHELETTERSSAFEUNTILTHECAPTAINRETURNSAN"
        u"DTELLNOONEWHEREWEHAVEGONE";
    const OddMessage m = encrypted(message, 11, Centre::last, 9);
    const CrackReport report = cracked(m.cryptogram, Centre::last);
    EXPECT_EQ(report.side, 11);
    ASSERT_TRUE(report.centre());
    EXPECT_EQ(*report.centre(), "last");
    EXPECT_EQ(report.text.substr(0, message.size()), message);
}

TEST(OddBoardCrack, RefusesASideThatDoesNotFitOrDisagreesWithTheSize) {
    struct Case {
        std::size_t length;
        std::optional<int> side;
        std::optional<int> size;
        const char* expected;
    };
    // Each row breaks one rule. Side 6 fits 36 characters but would be size 3, not 2; side 5 is
    // within range, but 49 is no multiple of its 25 cells.
    const Case cases[] = {
        {49, 31, std::nullopt, "the side must be a whole number from 2 to 30"},
        {49, 1, std::nullopt, "the side must be a whole number from 2 to 30"},
        {36, 6, 2, "the side 6 and the size 2 disagree: size N is the side 2N"},
        {49, 5, std::nullopt, "the cryptogram has 49 characters"},
    };
    for (const Case& c : cases) {
        CrackRequest request;
        request.cryptogram = std::u16string(c.length, u'E');
        request.language = Language::english;
        request.side = c.side;
        request.size = c.size;
        // The refusal comes from prepare, before any search is run, so a cryptogram of one
        // repeated letter is enough.
        auto job = CrackJob::prepare(request);
        const auto* message = std::get_if<std::string>(&job);
        ASSERT_NE(message, nullptr) << c.expected;
        EXPECT_TRUE(message->starts_with(c.expected)) << *message;
    }
}

}  // namespace
}  // namespace velmar::solver
