// These tests lock groups of the board to holes and check that every part of the search keeps
// them (the annealer, settling, every key of a small grille, a board locked whole), that the
// report keeps the locked key and tells its reading by the start, and what prepare refuses.

#include <gtest/gtest.h>

#include <random>

#include "analysis/permutation.h"
#include "solver/crack.h"
#include "solver/reading.h"
#include "solver/scoring/word_model.h"
#include "solver/search.h"
#include "tests/solver/encrypted_text.h"

namespace velmar::solver {
namespace {

// 144 letters: one block of size 6.
const std::u16string harbour =
    u"THEOLDHARBOURMASTERKEPTALOGOFEACHSHIPTHATCAMEINANDHEWROTEITSNAMEANDLOADINASMALLHAND"
    u"THATNOONEELSECOULDREADWHENHEDIEDTHEBOOKSWERESENTTOTHETOWNHALL";

// Locks the given groups to these holes, leaving the rest free.
std::vector<int> locks(const std::vector<std::uint8_t>& holes, const std::vector<int>& groups) {
    // A lock is the member 0 to 3 that holds the group's hole, and -1 marks a free group, so the
    // board starts out wholly free.
    std::vector<int> locked(holes.size(), -1);
    for (const int g : groups)
        locked[static_cast<std::size_t>(g)] = holes[static_cast<std::size_t>(g)];
    return locked;
}

// Locks the given groups to holes that no turn of the key has: the first, third, ... one
// turn from the key's hole, the others two.
std::vector<int> wrong_locks(const std::vector<std::uint8_t>& holes,
                             const std::vector<int>& groups) {
    std::vector<int> locked(holes.size(), -1);
    // The offsets alternate, so at least two groups are needed: with a single one the lock would
    // agree with the key turned once. As 1 and 2 both occur, no single turn of the key meets all
    // the locks.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const auto g = static_cast<std::size_t>(groups[i]);
        // The mask wraps the member back into 0 to 3: a hole at 3 becomes 4 & 3 = 0 for an even i,
        // and 5 & 3 = 1 for an odd one.
        locked[g] = (holes[g] + 1 + static_cast<int>(i % 2)) & 3;
    }
    return locked;
}

CrackReport crack(const CrackRequest& request) {
    auto job = CrackJob::prepare(request);
    const std::string* message = std::get_if<std::string>(&job);
    // The message is streamed only when the check fails, that is when the pointer is not null, so
    // the dereference is not reached for a job that was accepted.
    EXPECT_EQ(message, nullptr) << *message;
    // The check above does not end the test. After a refusal this get throws
    // std::bad_variant_access, which does.
    return std::get<CrackJob>(job).run({});
}

// Every locked hole is a hole of the key (bits at start position 0).
void expect_locks_kept(const std::string& key, const std::vector<int>& locked, int n) {
    const Reading reading(n, 1);
    const auto holes = reading.holes_from_bits(key);
    // The sizes must agree before the loop indexes the holes by the locks' groups. A failure here
    // returns from this helper only, and the calling test goes on.
    ASSERT_EQ(holes.size(), locked.size()) << key;
    for (std::size_t g = 0; g < locked.size(); ++g)
        if (locked[g] >= 0) {
            EXPECT_EQ(holes[g], locked[g]) << "group " << g;
        }
}

// The report's grille, read in each alternative's convention, gives its text, and the first
// is the report's reading.
void expect_readings_of_the_key(const CrackReport& report, const std::u16string& cryptogram) {
    // front() on an empty list is undefined, so this has to stop the helper first.
    ASSERT_FALSE(report.alternatives.empty());
    EXPECT_TRUE(report.alternatives.front().convention == report.convention);
    EXPECT_EQ(report.alternatives.front().text, report.text);
    // The cryptogram is decrypted anew from the reported grille, so a text that belongs to another
    // turn of the key than the one reported fails here.
    EXPECT_EQ(analysis::decrypt(report.grille, report.convention, cryptogram), report.text);
    for (const CrackAlternative& alternative : report.alternatives)
        EXPECT_EQ(analysis::decrypt(report.grille, alternative.convention, cryptogram),
                  alternative.text)
            << alternative.convention.start;
}

int text_length_of(const CrackRequest& request, const CrackReport& report) {
    // A fresh job is prepared from the same request, so the length comes from the report's grille
    // and convention and not from anything the finished run left behind.
    auto job = CrackJob::prepare(request);
    return std::get<CrackJob>(job).text_length_of(report.grille, report.convention);
}

TEST(Locks, TrueHolesLockedAreFoundAndKeptInEitherFrame) {
    struct Case {
        const char* name;
        Convention convention;
        bool automatic;
        // The locks hold the true key turned this many quarter turns clockwise, which
        // reads the text from another start.
        int quarter_turns;
        // The start that brings the turned key back to the true one. One quarter turn clockwise is
        // undone by three more clockwise turns, so start 3, or by a single counterclockwise turn,
        // so start 1.
        int start;
    };
    const Case cases[] = {
        {"true key", {}, false, 0, 0},
        {"true key turned once", {}, false, 1, 3},
        {"counterclockwise, found with --auto", {Turn::counterclockwise, 0, false}, true, 0, 0},
        {"counterclockwise, turned once", {Turn::counterclockwise, 0, false}, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Encrypted e = encrypt(harbour, 6, c.convention, 41);
        const auto frame = turned(e.holes, c.quarter_turns);
        CrackRequest request;
        request.cryptogram = e.cryptogram;
        request.size = 6;
        request.automatic = c.automatic;
        request.convention = c.convention;
        request.limits.seed = 5;
        request.limits.threads = 2;
        // Six of the 36 groups are locked and 30 are left to the search. The locks are taken from
        // the turned frame, so they also settle which of the key's four turns may be reported.
        request.locked = locks(frame, {0, 7, 14, 20, 29, 35});
        const CrackReport report = crack(request);
        // The key must come out in the locks' frame, not in the one used to encrypt. The text
        // below is the same in both, as the start makes up for the turn.
        EXPECT_EQ(report.key, Reading(6, 1).bits(frame));
        expect_locks_kept(report.key, request.locked, 6);
        EXPECT_EQ(report.text, e.text);
        EXPECT_EQ(report.convention.turn, c.convention.turn);
        EXPECT_EQ(report.convention.start, c.start);
        expect_readings_of_the_key(report, e.cryptogram);
        EXPECT_EQ(text_length_of(request, report), report.text_length);
        EXPECT_EQ(report.text_length, static_cast<int>(harbour.size()));
    }
}

TEST(Locks, WrongHolesLockedAreKeptThoughTheTextReadsWorse) {
    const Encrypted e = encrypt(harbour, 6, {}, 43);
    CrackRequest request;
    request.cryptogram = e.cryptogram;
    request.size = 6;
    request.limits.seed = 2;
    request.limits.threads = 2;
    request.limits.max_restarts = 4;
    const CrackReport free = crack(request);
    // The comparison of scores further down means something only if the free search, with the same
    // seed and limits, reached the true key.
    ASSERT_EQ(free.key, e.key);

    // Five groups get the offsets 1, 2, 1, 2, 1, so the true text cannot be read from any start
    // while the locks hold.
    request.locked = wrong_locks(e.holes, {3, 9, 16, 22, 33});
    const CrackReport locked = crack(request);
    expect_locks_kept(locked.key, request.locked, 6);
    EXPECT_NE(locked.text, e.text);
    EXPECT_LT(locked.score, free.score);
    expect_readings_of_the_key(locked, e.cryptogram);
    EXPECT_EQ(text_length_of(request, locked), locked.text_length);
}

TEST(Locks, EveryKeyOfASmallGrilleKeepsTheLocks) {
    // 36 letters fill one board of size 3, which has 9 groups and so 4^9 = 262144 grilles. Three
    // locks leave 4^6 = 4096 of them, few enough to try each one.
    const Encrypted e = encrypt(harbour.substr(0, 36), 3, {}, 7);
    struct Case {
        const char* name;
        std::vector<int> locked;
        bool finds_key;
    };
    const Case cases[] = {
        {"true holes", locks(e.holes, {0, 4, 8}), true},
        {"wrong holes", wrong_locks(e.holes, {1, 2, 6}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrackRequest request;
        request.cryptogram = e.cryptogram;
        request.size = 3;
        request.limits.threads = 2;
        request.locked = c.locked;
        const CrackReport report = crack(request);
        EXPECT_EQ(report.end, SearchEnd::exhausted);
        // Both sides are truth values: true locks require the key to be found, and wrong ones
        // require that it is not.
        EXPECT_EQ(report.key == e.key, c.finds_key);
        EXPECT_EQ(report.text == e.text, c.finds_key);
        expect_locks_kept(report.key, c.locked, 3);
        // The locks bind the runners-up as well as the winner, so the whole list is checked.
        ASSERT_EQ(report.candidates.size(), 10u);
        for (const CrackCandidate& candidate : report.candidates)
            expect_locks_kept(candidate.key, c.locked, 3);
        expect_readings_of_the_key(report, e.cryptogram);
    }
}

TEST(Locks, ABoardLockedWholeIsReadAtOnce) {
    // The 144 letters make four blocks at size 3 and one at size 6.
    for (const int n : {3, 6}) {
        SCOPED_TRACE(n);
        const Encrypted e = encrypt(harbour, n, {}, 11);
        // A grille no search would choose: every group's first cell.
        const std::vector<std::uint8_t> holes(static_cast<std::size_t>(n * n), 0);
        CrackRequest request;
        request.cryptogram = e.cryptogram;
        request.size = n;
        // The lambda is called on the spot and lists the groups from 0 to n * n - 1, so no group
        // stays free.
        request.locked = locks(holes, [&] {
            std::vector<int> all(holes.size());
            for (std::size_t g = 0; g < all.size(); ++g)
                all[g] = static_cast<int>(g);
            return all;
        }());
        const CrackReport report = crack(request);
        EXPECT_EQ(report.key, Reading(n, 1).bits(holes));
        // With one grille left, reading it exhausts the search even at size 6, and no restart is
        // spent.
        EXPECT_EQ(report.end, SearchEnd::exhausted);
        EXPECT_EQ(report.restarts, 0u);
        expect_readings_of_the_key(report, e.cryptogram);
    }
}

TEST(Locks, SettlingWithLocksNeverTurnsTheGrille) {
    const Scorer scorer(language_model(Language::english, Variant::letters), Language::english,
                        &language_model(Language::english, Variant::spaced),
                        &word_model(Language::english));
    struct Case {
        const char* name;
        Convention encrypted;
        // Settling is handed the default convention in both cases, so in the second it has to find
        // the counterclockwise direction itself.
        bool either_turn;
    };
    const Case cases[] = {
        {"one direction", {}, false},
        {"the other direction read", {Turn::counterclockwise, 0, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Encrypted e = encrypt(harbour, 6, c.encrypted, 47);
        const Problem problem{Reading(6, 1), &scorer, scorer.encode(e.cryptogram), {}};
        const auto frame = turned(e.holes, 1);
        // Flipping bit 1 moves a hole two members on, as from 1 to 3. Groups 5 and 18 are wrong
        // then, and the whole grille is one turn off as well.
        auto astray = frame;
        for (const int g : {5, 18})
            astray[static_cast<std::size_t>(g)] ^= 2;
        // Unlocked, settling turns the grille back to the true key and mends it.
        const Candidate unlocked = settle(problem, {}, c.either_turn, astray);
        ASSERT_EQ(unlocked.holes, e.holes);
        ASSERT_TRUE(unlocked.convention == c.encrypted);

        // The damaged groups 5 and 18 are not among the locks, so settling is free to mend them.
        const std::vector<int> locked = locks(frame, {0, 11, 30});
        const Candidate settled = settle(problem, {}, c.either_turn, astray, locked);
        // The two holes are mended but the turn stays, where the same grille without locks went
        // back to the key's own frame.
        EXPECT_EQ(settled.holes, frame);
        EXPECT_TRUE(settled.convention == c.encrypted);
    }
}

TEST(Locks, RefusedWithAClearMessage) {
    const std::u16string cryptogram = encrypt(harbour, 6, {}, 1).cryptogram;
    struct Case {
        const char* name;
        std::optional<int> size;
        std::vector<int> locked;
        std::string expected;
    };
    // 4 is the first value past the last member, and -2 below is the first one under the mark for
    // a free group. The latter sits in the last group, so the check has to reach the end of the
    // list.
    std::vector<int> seven(36, -1);
    seven[4] = 4;
    std::vector<int> below(36, 0);
    below[35] = -2;
    // In the first case 36 locks would fit a board of size 6, yet they are refused because no size
    // is given. The counts expected otherwise are the size squared.
    const Case cases[] = {
        {"no size",
         {},
         std::vector<int>(36, -1),
         "locked groups need the side or the size to be given: they are groups of one board"},
        {"too few", 6, std::vector<int>(9, -1),
         "the locks give 9 groups, not the 36 of a board of size 6"},
        {"too many", 3, std::vector<int>(36, -1),
         "the locks give 36 groups, not the 9 of a board of size 3"},
        {"not a member", 6, seven,
         "the lock of group 4 is 4: it must be the member 0 to 3 that is the hole, or -1 for a "
         "free group"},
        {"below -1", 6, below,
         "the lock of group 35 is -2: it must be the member 0 to 3 that is the hole, or -1 for "
         "a free group"},
    };
    for (const Case& c : cases) {
        CrackRequest request;
        request.cryptogram = cryptogram;
        request.language = Language::english;
        request.size = c.size;
        request.locked = c.locked;
        auto job = CrackJob::prepare(request);
        const auto* message = std::get_if<std::string>(&job);
        // A null pointer means that prepare accepted the request, so the test must stop before the
        // message is read.
        ASSERT_NE(message, nullptr) << c.name;
        EXPECT_EQ(*message, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace velmar::solver
