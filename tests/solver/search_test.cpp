// These tests run the search on small boards with fixed seeds: every key at N <= 3, the
// stopping rule and its independence of the thread count, the start position, and stopping
// on request.

#include "solver/search.h"

#include <gtest/gtest.h>

#include <random>
#include <stop_token>

#include "solver/crack.h"
#include "solver/reading.h"
#include "solver/scoring/word_model.h"
#include "tests/solver/encrypted_text.h"

namespace velmar::solver {
namespace {

CrackReport crack(const CrackRequest& request, std::stop_token stop = {}) {
    auto job = CrackJob::prepare(request);
    const std::string* message = std::get_if<std::string>(&job);
    EXPECT_EQ(message, nullptr) << *message;
    return std::get<CrackJob>(job).run(std::move(stop));
}

const std::u16string english =
    u"THEREWASONCEAGOODOLDWOMANWHOLIVEDINASMALLHOUSEBYTHESEAWITHHERDAUGHTERANDTHEIRCATANDEVERY"
    u"MORNINGTHEYWALKEDDOWNTOTHESHORE";

TEST(Search, EveryKeyOfASmallGrilleTheRightOneFirst) {
    for (const std::uint64_t seed : {1u, 2u}) {
        const Encrypted e = encrypt(english.substr(seed * 5, 36), 3, {}, seed);
        CrackRequest request;
        request.cryptogram = e.cryptogram;
        request.limits.threads = 2;
        const CrackReport report = crack(request);
        EXPECT_EQ(report.end, SearchEnd::exhausted);
        ASSERT_EQ(report.candidates.size(), 10u);
        EXPECT_EQ(report.candidates.front().key, e.key) << seed;
        EXPECT_EQ(report.key, e.key);
        EXPECT_EQ(report.text, e.text);
        for (std::size_t i = 1; i < report.candidates.size(); ++i)
            EXPECT_GE(report.candidates[i - 1].score, report.candidates[i].score);
    }
}

TEST(Search, AutoFindsTheDirectionAndTheReading) {
    const Convention conventions[] = {{Turn::counterclockwise, 0, false},
                                      {Turn::clockwise, 0, true},
                                      {Turn::counterclockwise, 0, true}};
    for (const Convention convention : conventions) {
        const Encrypted e = encrypt(u"THEOLDMANANDTHESEA", 2, convention, 9);
        CrackRequest request;
        request.cryptogram = e.cryptogram;
        request.automatic = true;
        const CrackReport report = crack(request);
        EXPECT_EQ(report.key, e.key);
        EXPECT_EQ(report.text, e.text);
        EXPECT_TRUE(report.convention == convention);
    }
}

TEST(Search, AutoTellsTheDirectionOfAnAnnealedGrilleFromItsBlockJoins) {
    // The annealer reads forwards and backwards in one direction only; the direction comes
    // from the order of the blocks at the end of each restart.
    const Convention conventions[] = {{Turn::counterclockwise, 0, false},
                                      {Turn::counterclockwise, 0, true},
                                      {Turn::clockwise, 0, false}};
    for (const Convention convention : conventions) {
        const Encrypted e = encrypt(english.substr(0, 100), 5, convention, 21);
        CrackRequest request;
        request.cryptogram = e.cryptogram;
        request.automatic = true;
        request.limits.threads = 2;
        request.limits.seed = 8;
        const CrackReport report = crack(request);
        EXPECT_EQ(report.end, SearchEnd::agreed);
        EXPECT_EQ(report.key, e.key);
        EXPECT_EQ(report.text, e.text);
        EXPECT_TRUE(report.convention == convention)
            << static_cast<int>(convention.turn) << convention.reverse;
    }
}

// The wedding notice is a held-out Brown passage of 400 letters, read at N = 10.
const std::u16string wedding =
    u"WEDDINGCOMPAREDTOSOMEOFTHEOTHERSTHEREWASAMARKEDCONTRASTINTHEAMOUNTOFINFORMATIONONBRIDE"
    u"ANDGROOMMRBLACKSLIFEWASANOPENBOOKSOTOSPEAKFROMHISBIRTHINJACKSONMISSISSIPPITHROUGHHISBASK"
    u"ETBALLPLAYINGDAYSATLSUANDHISATTAINMENTOFABADEGREEWHICHHADPRESUMABLYPREPAREDHIMFORHISCARE"
    u"ERASDISTRICTSALESMANAGERFORPEERLESSBUSINESSMACHINESTHEONELINEONTHEBRIDESAIDSHEWASMISSLISA"
    u"CARMODYFROMBATONROUGENOMENTIONOFNEWORLEANSHANKWAS";

// The letters-only scoring is the one a crack uses: letter n-grams, and for the turns the
// word gaps put back and the word list.
struct LettersOnly {
    const Scorer scorer{language_model(Language::english, Variant::letters), Language::english,
                        &language_model(Language::english, Variant::spaced),
                        &word_model(Language::english)};
    Problem problem(const Encrypted& e) const {
        return Problem{Reading(10, 1), &scorer, scorer.encode(e.cryptogram), {}};
    }
};

TEST(Search, SettlingMendsAHoleThatTheLetterScoreAlonePrefersWrong) {
    const LettersOnly letters;
    const Encrypted e = encrypt(wedding, 10, {}, 162);
    const Problem problem = letters.problem(e);
    const auto right = problem.reading.holes_from_bits(e.key);
    auto wrong = right;
    wrong[19] = 1;
    ASSERT_NE(wrong, right);
    auto letter_score = [&](const std::vector<std::uint8_t>& holes) {
        std::u16string text(wedding.size(), u' ');
        problem.reading.read(holes, {}, e.cryptogram.data(), text.data());
        return letters.scorer.score(letters.scorer.encode(text)).value;
    };
    // The case is made by this: a climb on the letter n-grams alone would stay on the wrong
    // hole.
    ASSERT_GT(letter_score(wrong), letter_score(right));

    const Candidate settled = settle(problem, {}, false, wrong);
    EXPECT_EQ(problem.reading.bits(settled.holes), e.key);
    EXPECT_TRUE(settled.convention == Convention{});
}

TEST(Search, SettlingReadsTheOtherDirectionAndMendsItsHoles) {
    // As --auto does, a grille annealed turning clockwise, with holes astray, is settled as
    // the counterclockwise grille it is.
    const LettersOnly letters;
    const Convention counterclockwise{Turn::counterclockwise, 0, false};
    const Encrypted e = encrypt(wedding, 10, counterclockwise, 31);
    const Problem problem = letters.problem(e);
    auto holes = problem.reading.holes_from_bits(e.key);
    for (const int g : {7, 40, 73})
        holes[static_cast<std::size_t>(g)] ^= 2;

    const Candidate settled = settle(problem, {}, true, holes);
    EXPECT_EQ(problem.reading.bits(settled.holes), e.key);
    EXPECT_TRUE(settled.convention == counterclockwise);
}

TEST(Search, AnnealingStopsWhenRestartsAgreeAlikeOnOneOrTwoThreads) {
    const Encrypted e = encrypt(english.substr(0, 64), 4, {}, 4);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    request.limits.seed = 12;
    request.limits.agreement = 2;
    request.limits.threads = 1;
    const CrackReport one = crack(request);
    request.limits.threads = 2;
    const CrackReport two = crack(request);
    EXPECT_EQ(one.end, SearchEnd::agreed);
    EXPECT_EQ(one.key, e.key);
    EXPECT_EQ(one.text, e.text);
    // The rule reads restarts in their numbered order, whichever thread ran them.
    EXPECT_EQ(two.key, one.key);
    EXPECT_EQ(two.restarts, one.restarts);
    EXPECT_EQ(two.score, one.score);
}

TEST(Search, AResumedSearchEndsWhereTheWholeSearchEnds) {
    const Encrypted e = encrypt(english.substr(0, 64), 4, {}, 4);
    const LettersOnly letters;
    const Problem problem{Reading(4, 1), &letters.scorer, letters.scorer.encode(e.cryptogram), {}};
    SearchOptions options;
    options.limits.seed = 12;
    options.limits.threads = 2;
    const SearchResult whole = search(problem, options, {});
    SearchOptions probe = options;
    probe.limits.max_restarts = 2;
    const SearchResult first = search(problem, probe, {});
    ASSERT_EQ(first.completed.size(), 2u);
    SearchOptions rest = options;
    rest.resumed = first.completed;
    const SearchResult resumed = search(problem, rest, {});
    // Three restarts must agree, so the whole search ran more than the two given.
    ASSERT_GT(whole.restarts, 2u);
    EXPECT_EQ(resumed.end, whole.end);
    EXPECT_EQ(resumed.restarts, whole.restarts);
    EXPECT_TRUE(same_grille(resumed.best, whole.best));
    EXPECT_EQ(resumed.best.score, whole.best.score);
    EXPECT_EQ(resumed.completed.size(), whole.completed.size());
}

TEST(Search, RestartLimitEndsTheSearchWithoutAgreement) {
    const Encrypted e = encrypt(english.substr(0, 64), 4, {}, 6);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    request.limits.agreement = 1000;
    request.limits.max_restarts = 3;
    const CrackReport report = crack(request);
    EXPECT_EQ(report.end, SearchEnd::restart_limit);
    EXPECT_EQ(report.restarts, 3u);
    EXPECT_EQ(report.key.size(), 64u);
}

TEST(Search, StopRequestGivesTheBestSoFar) {
    const Encrypted e = encrypt(english.substr(0, 100), 5, {}, 8);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    request.limits.threads = 2;
    std::stop_source stop;
    stop.request_stop();  // as a Ctrl+C that came before the first restart ended
    const CrackReport report = crack(request, stop.get_token());
    EXPECT_EQ(report.end, SearchEnd::interrupted);
    // Some grille, valid and read from this cryptogram, is reported all the same.
    const Reading reading(5, 1);
    const auto holes = reading.holes_from_bits(report.key);
    ASSERT_FALSE(holes.empty());
    std::u16string text(100, u' ');
    reading.read(holes, {}, e.cryptogram.data(), text.data());
    EXPECT_EQ(report.text, text);
}

TEST(Search, AnEmptyListOfConventionsReadsTheDefaultOne) {
    // Both kinds of search must treat the empty list alike: every key of a size 2 board,
    // and the annealer at size 4.
    struct Case {
        const char* name;
        int size;
        std::uint64_t seed;
    };
    const Scorer scorer(language_model(Language::english, Variant::letters), Language::english);
    for (const Case c : {Case{"every key", 2, 3}, Case{"annealed", 4, 4}}) {
        const auto length = static_cast<std::size_t>(4 * c.size * c.size);
        const Encrypted e = encrypt(english.substr(0, length), c.size, {}, c.seed);
        const Problem problem{Reading(c.size, 1), &scorer, scorer.encode(e.cryptogram), {}};
        SearchOptions options;
        options.limits.max_restarts = 2;
        const SearchResult with_default = search(problem, options, {});
        options.conventions.clear();
        const SearchResult with_none = search(problem, options, {});
        ASSERT_FALSE(with_none.best.holes.empty()) << c.name;
        EXPECT_TRUE(with_none.best.convention == Convention{}) << c.name;
        EXPECT_EQ(with_none.best.holes, with_default.best.holes) << c.name;
        EXPECT_EQ(with_none.best.score, with_default.best.score) << c.name;
        EXPECT_EQ(with_none.end, with_default.end) << c.name;
    }
}

TEST(Search, CribNarrowsASmallSearchToTextsThatHoldIt) {
    const Encrypted e = encrypt(u"ATTACKATDAWNONTHEBRIDGE", 2, {}, 5);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    request.cribs = {u"DAWN"};
    const CrackReport report = crack(request);
    ASSERT_FALSE(report.candidates.empty());
    bool listed = false;
    for (const auto& candidate : report.candidates) {
        EXPECT_NE(candidate.text.find(u"DAWN"), std::u16string::npos) << candidate.key;
        listed = listed || candidate.key == e.key;
    }
    EXPECT_TRUE(listed);
    EXPECT_NE(report.text.find(u"DAWN"), std::u16string::npos);
}

}  // namespace
}  // namespace velmar::solver
