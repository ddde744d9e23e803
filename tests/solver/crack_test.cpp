// These tests check what crack refuses, with its message, before any search, and which
// size it takes when none is given: the likeliest of those that fit from 3 up.

#include "solver/crack.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/solver/encrypted_text.h"

namespace velmar::solver {
namespace {

// Calls prepare alone, so no search runs and each refusal is judged on the request itself. A
// request that is taken comes back as "accepted", so a refusal that goes missing shows up as a
// plain mismatch of strings.
std::string refusal(std::u16string cryptogram, std::optional<int> size = {},
                    std::vector<std::u16string> cribs = {}, Language language = Language::english) {
    CrackRequest request;
    request.cryptogram = std::move(cryptogram);
    request.size = size;
    request.cribs = std::move(cribs);
    request.language = language;
    auto job = CrackJob::prepare(request);
    const auto* message = std::get_if<std::string>(&job);
    return message ? *message : "accepted";
}

TEST(CrackInput, RefusedWithAClearMessage) {
    struct Case {
        const char* name;
        std::string message;
        std::string expected;
    };
    // Each message is computed while this table is being built, so every request has been judged
    // before the first comparison. The numbers follow from the block sizes: size 3 has blocks of 4
    // x 3 x 3 = 36 characters, which 16 cannot fill, and the crib 'AAB' needs two As where the
    // letters A to P hold one.
    const Case cases[] = {
        {"no letters", refusal(u"1234 5678 9012 3456"),
         "the cryptogram holds no letters of the language 'en'"},
        {"no Russian letters", refusal(u"ABCD", {}, {}, Language::russian),
         "the cryptogram holds no letters of the language 'ru'"},
        {"no size fits", refusal(u"ABCDEFG"),
         "the cryptogram has 7 characters (white space left out): no board of side 2 to 30 "
         "takes them in whole blocks of S² characters"},
        {"not whole blocks of the size", refusal(u"ABCDEFGHIJKLMNOP", 3),
         "the cryptogram has 16 characters (white space left out), not a whole number of "
         "blocks of 36 for size 3"},
        {"crib with more letters than the cryptogram", refusal(u"ABCDEFGHIJKLMNOP", {}, {u"AAB"}),
         "the crib 'AAB' cannot be in this cryptogram: it needs more of one of its letters "
         "than the cryptogram holds"},
        {"crib with punctuation", refusal(u"ABCDEFGHIJKLMNOP", {}, {u"A!"}),
         "the crib 'A!' holds '!', which is neither a letter of the language nor a word gap"},
        {"empty crib", refusal(u"ABCDEFGHIJKLMNOP", {}, {u""}),
         "a crib must hold at least one letter"},
    };
    // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it.
    for (const auto& c : cases)
        EXPECT_EQ(c.message, c.expected) << c.name;
}

// Gives the sides a prepared job would search, in the job's own order, without running it. A
// refused request gives an empty list, which no case expects, so a refusal fails the comparison.
std::vector<int> sides_tried(std::u16string cryptogram, std::optional<int> size = {},
                             std::optional<int> side = {}) {
    CrackRequest request;
    request.cryptogram = std::move(cryptogram);
    request.size = size;
    request.side = side;
    auto job = CrackJob::prepare(request);
    const auto* prepared = std::get_if<CrackJob>(&job);
    return prepared ? prepared->sides() : std::vector<int>{};
}

TEST(CrackInput, WhiteSpaceLeftOutAndEverySideFromFiveUpTried) {
    struct Case {
        const char* name;
        std::vector<int> sides;
        std::vector<int> expected;
    };
    // A side S fits when S x S divides the length, and the expected lists run from the largest
    // side down. 144 is also nine blocks of side 4, yet with no size given 4 is left out because
    // sides of 5 and more fit; 80 has no such side, so it takes 4, the largest below. A size is
    // half its side: asking for size 3 gives side 6, and asking for size 2 gives side 4 even
    // though the automatic list passes over it.
    const Case cases[] = {
        {"white space left out, only side 4 fits", sides_tried(u"IEAM NBFJ\nCOKG\tHLPD"), {4}},
        {"five blocks of side 4 and nothing larger", sides_tried(std::u16string(80, u'E')), {4}},
        {"one block of side 2", sides_tried(u"EEEE"), {2}},
        {"side 8, never the 4 below it", sides_tried(std::u16string(64, u'E')), {8}},
        {"one block of 12 or four of 6", sides_tried(std::u16string(144, u'E')), {12, 6}},
        {"one block of 24, four of 12, nine of 8, sixteen of 6",
         sides_tried(std::u16string(576, u'E')),
         {24, 12, 8, 6}},
        {"odd sides among them", sides_tried(std::u16string(400, u'E')), {20, 10, 5}},
        {"one block of 7 x 7", sides_tried(std::u16string(49, u'E')), {7}},
        {"a size asked for alone", sides_tried(std::u16string(144, u'E'), 3), {6}},
        {"a size below 3 asked for", sides_tried(std::u16string(144, u'E'), 2), {4}},
        {"an odd side asked for", sides_tried(std::u16string(225, u'E'), {}, 5), {5}},
        {"a side and its size", sides_tried(std::u16string(144, u'E'), 3, 6), {6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.sides, c.expected) << c.name;
}

// Prepares and runs in one step, for requests expected to be accepted. The message is dereferenced
// only when the check fails, which is when it is not null; std::get then throws, so a refused
// request ends the test instead of running. The default token has no stop source behind it and so
// never asks for a stop.
CrackReport crack(const CrackRequest& request, std::stop_token stop = {}) {
    auto job = CrackJob::prepare(request);
    const std::string* message = std::get_if<std::string>(&job);
    EXPECT_EQ(message, nullptr) << *message;
    return std::get<CrackJob>(job).run(std::move(stop));
}

// 144 letters: four blocks of size 3, or one of size 6.
const std::u16string ferry =
    u"THEFERRYTOTHEISLANDLEFTEVERYMORNINGATSEVENANDTHEFISHERMENWHOMISSEDITHADTOWAITFORTHENOON"
    u"BOATWHILETHEIRCATCHWARMEDINTHESUNONTHEHARBOURWALLBYTHEINN";

// 256 letters: four blocks of size 4, or one of size 8.
const std::u16string rain =
    u"WHENTHERAINCAMEATLASTTHEFARMERSSTOODINTHEIRDOORWAYSANDWATCHEDTHEDUSTTURNTODARKMUDINTHE"
    u"LANESTHECHILDRENRANOUTTOCATCHTHEDROPSONTHEIRTONGUESANDTHEOLDERMENSAIDTHATTHEYHADNOTSEE"
    u"NSUCHASUMMERSINCETHEWARBYEVENINGTHERIVERWASHIGHANDTHEMILLWHEELTURNEDAGAINFORTHEFIRST";

TEST(CrackSize, FourBlocksAreFoundAtTheirSizeAsIfItWereGiven) {
    struct Case {
        const char* name;
        // A reference is enough here, as both texts are constants that outlive the table.
        const std::u16string& text;
        int size;
        std::uint64_t seed;
        int agreement;
        SearchEnd end;
    };
    const Case cases[] = {
        // Trying every key of size 3 is both its probe and its search.
        {"size 3 or 6", ferry, 3, 17, 3, SearchEnd::exhausted},
        // More restarts must agree than a probe runs, so the full search follows the probes.
        {"size 4 or 8", rain, 4, 5, 5, SearchEnd::agreed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's seed draws the grille; the seed in the limits below is a separate one, for
        // the search.
        const Encrypted e = encrypt(c.text, c.size, {}, c.seed);
        CrackRequest request;
        // The size stays unset for this first run, so both boards compete: 144 letters fill four
        // blocks of 36 or one of 144, and 256 fill four of 64 or one of 256.
        request.cryptogram = e.cryptogram;
        request.limits.threads = 2;
        request.limits.seed = 3;
        request.limits.agreement = c.agreement;
        const CrackReport found = crack(request);
        EXPECT_EQ(found.size, c.size);
        EXPECT_EQ(found.blocks, 4);
        EXPECT_EQ(found.key, e.key);
        EXPECT_EQ(found.text, c.text);
        EXPECT_EQ(found.end, c.end);
        // The search of the size chosen is the one the size asked for runs, restarts and all.
        request.size = c.size;
        // Everything but the size is unchanged from the first run, seed and thread count included,
        // which is what makes exact equality of score and restarts a fair demand.
        const CrackReport asked = crack(request);
        EXPECT_EQ(asked.key, found.key);
        EXPECT_EQ(asked.score, found.score);
        EXPECT_EQ(asked.restarts, found.restarts);
        // Must hold before the loop, which indexes both lists by the length of one.
        ASSERT_EQ(asked.candidates.size(), found.candidates.size());
        for (std::size_t i = 0; i < asked.candidates.size(); ++i)
            EXPECT_EQ(asked.candidates[i].key, found.candidates[i].key);
    }
}

TEST(CrackSize, AnAskedSizeIsKeptThoughAnotherReadsBetter) {
    // The test rests on this length: 144 is four blocks of size 3 and also exactly one of size 6.
    // A longer text would be padded to a multiple of 36 that size 6 might not fill, and the
    // request would be refused.
    ASSERT_EQ(ferry.size(), 144u);
    const Encrypted e = encrypt(ferry, 3, {}, 17);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    request.size = 6;
    // Size 6 reads garbage that no restarts agree on: the limit ends the search.
    request.limits.max_restarts = 2;
    const CrackReport report = crack(request);
    EXPECT_EQ(report.size, 6);
    EXPECT_EQ(report.blocks, 1);
    // One character for each cell of the board: side 12 gives 12 x 12 = 144.
    EXPECT_EQ(report.key.size(), 144u);
    EXPECT_EQ(report.restarts, 2u);
}

TEST(CrackSize, OnlySizesBelowThreeTakeTheLargest) {
    // 80 letters are five blocks of size 2 or twenty of size 1.
    const std::u16string text = rain.substr(0, 80);
    // 80 is already five whole blocks of 16, so no padding is added; size 3 would need a multiple
    // of 36.
    const Encrypted e = encrypt(text, 2, {}, 9);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    const CrackReport report = crack(request);
    EXPECT_EQ(report.size, 2);
    EXPECT_EQ(report.blocks, 5);
    // Four groups of cells with four choices each make 4^4 = 256 grilles of size 2, few enough to
    // try them all, so the search ends without a limit being set.
    EXPECT_EQ(report.end, SearchEnd::exhausted);
}

TEST(CrackSize, AStopRequestEndsTheProbesWithAReadingSoFar) {
    // Keeps both sizes possible: 256 letters are four blocks of size 4 or one of size 8, and the
    // expectations below depend on size 8 being among those probed.
    ASSERT_EQ(rain.size(), 256u);
    const Encrypted e = encrypt(rain, 4, {}, 5);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    request.limits.threads = 2;
    // The stop is requested before the run starts, so the outcome does not depend on timing or on
    // how fast the two threads are.
    std::stop_source stop;
    stop.request_stop();  // as a Ctrl+C that came before the first probe ended
    const CrackReport report = crack(request, stop.get_token());
    EXPECT_EQ(report.end, SearchEnd::interrupted);
    // The largest size is probed first, and its first restarts still end on a grille.
    EXPECT_EQ(report.size, 8);
    EXPECT_EQ(report.blocks, 1);
    // A full key of 16 x 16 cells, so even a search cut this early reports a whole grille of size
    // 8, not the size 4 the text was written with.
    EXPECT_EQ(report.key.size(), 256u);
}

}  // namespace
}  // namespace velmar::solver
