// These tests check the workbench's session on boards of odd side: the boards a cryptogram's
// length fits, the centre cut out or covered by hand and undone, the reading through an odd
// grille with its centre read first or last, the work saved with its side and centre rule,
// and the crack, which finds an odd grille, its centre and the centre's rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <random>

#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "workbench/core/session.h"

namespace velmar::workbench {
namespace {

const std::u16string message = u"THEOLDMILLBYTHERIVERKEEPSTHEKEYUNDERTHETHIRDSTONE";

// `count` letters drawn from `seed`.
std::u16string letters(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::u16string text;
    while (text.size() < count)
        text.push_back(static_cast<char16_t>(u'A' + rng() % 26));
    return text;
}

// An odd grille drawn from `seed`, the message written through it in `blocks` blocks (padded
// with drawn letters) and the plaintext the reading must give back.
struct Written {
    Grille key = Grille::of_side(7);
    Convention convention;
    std::u16string plaintext;
    std::u16string cryptogram;
};

Written written(int side, bool centre_cut, const Convention& convention, std::size_t blocks,
                std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    Written w;
    w.key = Grille::of_side(side);
    for (const analysis::Group& group : analysis::board_groups_of_side(side))
        w.key.set_hole(group.cells[rng() % 4]);
    if (centre_cut) w.key.set_hole(analysis::centre_index(side));
    w.convention = convention;
    const auto per_block = static_cast<std::size_t>(w.key.text_cell_count());
    w.plaintext = message + letters(blocks * per_block - message.size(), seed + 1);
    const std::u16string nulls = centre_cut ? u"" : letters(blocks, seed + 2);
    w.cryptogram = analysis::encrypt(w.key, convention, w.plaintext, nulls);
    return w;
}

// Lays the key's holes on the session's board by hand, cell by cell, and its centre.
void mend_to(Session& session, const Grille& key) {
    for (int g = 0; g < session.group_count(); ++g)
        for (const int cell : session.group(g).cells)
            if (key.is_hole(cell)) {
                ASSERT_FALSE(session.make_hole(cell));
            }
    const int centre = session.centre_cell();
    ASSERT_FALSE(key.centre_cut() ? session.make_hole(centre) : session.close_hole(centre));
}

TEST(OddBoard, TheBoardsACryptogramFillsRunFromSideFourUpAsCrackOrdersThem) {
    struct Case {
        std::size_t length;
        std::vector<Fit> fits;
    };
    const Case cases[] = {
        {98, {{7, 2}}},
        {196, {{14, 1}, {7, 4}}},
        {441, {{21, 1}, {7, 9}}},
        {16, {{4, 1}}},
        // A board of side 3 fills 9 and 18 letters, but has only two groups: it is no board to
        // mend or break.
        {9, {}},
        {18, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fits_of(c.length), c.fits) << c.length;
}

TEST(OddBoard, ALaidOutOddBoardHasItsCentreCutOutAndInNoGroup) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(letters(98, 1)));
    EXPECT_EQ(session.side(), 7);
    EXPECT_EQ(session.size(), 0);
    EXPECT_TRUE(session.has_centre());
    EXPECT_EQ(session.blocks(), 2);
    EXPECT_EQ(session.group_count(), 12);
    EXPECT_EQ(session.centre_cell(), 24);
    EXPECT_EQ(session.group_of(24), -1);
    EXPECT_EQ(session.grille().side(), 7);
    EXPECT_TRUE(session.grille().centre_cut());
    EXPECT_EQ(session.grille().hole_count(), 1);
    EXPECT_EQ(session.set_side(14),
              "A board of size 7 does not take the cryptogram's 98 characters in whole blocks; "
              "the board that does is side 7.");
    EXPECT_EQ(session.side(), 7);

    ASSERT_FALSE(session.set_cryptogram(letters(196, 2)));
    EXPECT_EQ(session.side(), 14);
    EXPECT_EQ(session.set_side(5),
              "A board of side 5 does not take the cryptogram's 196 characters in whole blocks; "
              "the boards that do are size 7 and side 7.");
    ASSERT_FALSE(session.set_side(7));
    EXPECT_EQ(session.blocks(), 4);
    EXPECT_EQ(session.lock(12), "Group 12 is not on the board of 12 groups.");
}

TEST(OddBoard, TheCentreIsCutOutAndCoveredByHandAndUndone) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(letters(98, 3)));
    const int centre = session.centre_cell();
    ASSERT_FALSE(session.make_hole(session.group(0).cells[2]));
    ASSERT_FALSE(session.lock(0));
    // Cutting out a centre that is cut out changes nothing and is no step to undo.
    ASSERT_FALSE(session.make_hole(centre));
    // One hole reads a letter in each position, a cut-out centre one more: 5 a block.
    EXPECT_EQ(session.text().size(), 10U);
    ASSERT_FALSE(session.close_hole(centre));
    EXPECT_FALSE(session.grille().centre_cut());
    // A centre not cut out is never read.
    EXPECT_EQ(session.text().size(), 8U);
    // Clearing the holes leaves the centre and the locked group as they are.
    ASSERT_FALSE(session.make_hole(session.group(5).cells[1]));
    session.clear_holes();
    EXPECT_FALSE(session.grille().centre_cut());
    EXPECT_TRUE(session.grille().is_hole(session.group(0).cells[2]));
    EXPECT_FALSE(session.grille().is_hole(session.group(5).cells[1]));

    session.undo();  // the clearing
    session.undo();  // the hole of group 5
    session.undo();  // the centre covered
    EXPECT_TRUE(session.grille().centre_cut());
    EXPECT_TRUE(session.is_locked(0));
    session.redo();
    EXPECT_FALSE(session.grille().centre_cut());
    session.undo();
    session.undo();  // the lock
    session.undo();  // the hole of group 0
    EXPECT_FALSE(session.can_undo());
    EXPECT_EQ(session.grille().hole_count(), 1);
    EXPECT_TRUE(session.grille().centre_cut());
}

// A grille of side 7 whose cells are all read is a permutation of its 49 cells, and each
// position reads one hole of each group: text index i of a block lies in the position whose
// turned grille has the cell it reads as a hole (the centre: in the position its rule names).
TEST(OddBoard, TheReadingThroughAnOddGrilleGivesTheTextBackInEveryCentreRule) {
    struct Case {
        const char* name;
        bool centre_cut;
        Convention convention;
    };
    const Case cases[] = {
        {"centre read first", true, {}},
        {"centre read last", true, {analysis::Turn::clockwise, 0, false, analysis::Centre::last}},
        {"centre covered", false, {}},
        {"counterclockwise from 3, reversed, centre last",
         true,
         {analysis::Turn::counterclockwise, 3, true, analysis::Centre::last}},
        {"covered, reversed", false, {analysis::Turn::counterclockwise, 1, true}},
    };
    for (const Case& c : cases) {
        const Written w = written(7, c.centre_cut, c.convention, 2, 17);
        Session session;
        ASSERT_FALSE(session.set_cryptogram(w.cryptogram)) << c.name;
        session.set_convention(c.convention);
        mend_to(session, w.key);
        EXPECT_TRUE(session.faults().empty()) << c.name << ": " << session.faults().front();
        EXPECT_EQ(session.text(), w.plaintext) << c.name;

        const analysis::ReadingOrder order = analysis::reading_order(w.key, c.convention);
        const auto length = static_cast<int>(w.plaintext.size());
        const auto per_block = static_cast<int>(order.size());
        for (int i = 0; i < length; ++i) {
            // The index in the text as written, before any reversal.
            const int read = (c.convention.reverse ? length - 1 - i : i) % per_block;
            const int cell = order[static_cast<std::size_t>(read)];
            int position = analysis::centre_position(c.convention.centre);
            if (cell != session.centre_cell())
                for (int p = 0; p < 4; ++p)
                    if (w.key.turned(c.convention.start + p, c.convention.turn).is_hole(cell))
                        position = p;
            ASSERT_EQ(session.quarter_of(i), position) << c.name << " at " << i;
        }
        EXPECT_EQ(session.quarter_of(length), -1) << c.name;
    }
}

// With some groups still without a hole, each letter read stands where a grille completing
// the holes puts it, the centre's among them, and a gap stands for each letter not read. The
// groups left open here have their true hole in their first cell, where the completion opens
// it, so the letters read stand where the key itself reads them.
TEST(OddBoard, TheReadingWithGapsKeepsEveryLetterReadAtItsPlace) {
    for (const bool centre_cut : {true, false}) {
        const Convention convention{analysis::Turn::clockwise, 1, false, analysis::Centre::last};
        const Written w = written(7, centre_cut, convention, 2, 37);
        Session session;
        ASSERT_FALSE(session.set_cryptogram(w.cryptogram));
        session.set_convention(convention);
        mend_to(session, w.key);
        int emptied = 0;
        for (int g = 0; g < session.group_count() && emptied < 2; ++g)
            if (w.key.is_hole(session.group(g).cells[0])) {
                ASSERT_FALSE(session.close_hole(session.group(g).cells[0]));
                ++emptied;
            }
        ASSERT_EQ(emptied, 2);
        const auto gaps = session.text_with_gaps(u'.');
        ASSERT_TRUE(gaps) << centre_cut;
        ASSERT_EQ(gaps->size(), w.plaintext.size()) << centre_cut;
        std::size_t unread = 0;
        for (std::size_t i = 0; i < gaps->size(); ++i) {
            if ((*gaps)[i] == u'.') {
                ++unread;
                continue;
            }
            EXPECT_EQ((*gaps)[i], w.plaintext[i]) << centre_cut << " at " << i;
        }
        // Two groups of four cells in each of two blocks.
        EXPECT_EQ(unread, 16U) << centre_cut;
    }
}

TEST(OddBoard, TheFaultsOfAnOddGrilleNameItsGroupsBySide) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(letters(25, 4)));
    ASSERT_EQ(session.side(), 5);
    // Two holes in group 0 (by hand a hole is the only one of its group, so by a key): the
    // diagnosis's faults name the groups by their cells on this side.
    std::u16string bits(25, u'0');
    bits[12] = u'1';  // the centre
    bits[0] = u'1';
    bits[4] = u'1';
    const Session::KeyEntry entry = session.enter_key(bits, Notation::bits);
    ASSERT_TRUE(entry.applied) << entry.message;
    EXPECT_EQ(session.grille().hole_count(), 3);
    EXPECT_EQ(entry.faults,
              (std::vector<std::string>{
                  "the key has 3 holes; a grille of side 5 has 6 holes, or 7 with its centre cut "
                  "out",
                  "5 groups have no hole, so their cells are never read: (1,2) (2,5) (5,4) "
                  "(4,1); (1,3) (3,5) (5,3) (3,1); (2,1) (1,4) (4,5) (5,2); (2,2) (2,4) (4,4) "
                  "(4,2); (2,3) (3,4) (4,3) (3,2)",
                  "1 group has two or more holes, so its cells are read more than once: (1,1) "
                  "(1,5) (5,5) (5,1)"}));
    // With its centre covered, the key is read all the same.
    bits[12] = u'0';
    const Session::KeyEntry covered = session.enter_key(bits, Notation::bits);
    ASSERT_TRUE(covered.applied) << covered.message;
    ASSERT_FALSE(covered.faults.empty());
    EXPECT_EQ(covered.faults.front(),
              "the key has 2 holes; a grille of side 5 has 6 holes, or 7 with its centre cut out");
    const Session::KeyEntry other = session.enter_key(std::u16string(36, u'0'), Notation::bits);
    EXPECT_FALSE(other.applied);
    EXPECT_EQ(other.message,
              "the key is for a board of size 3 (36 characters in bits); a key in bits for this "
              "board of side 5 has 25 characters");
    EXPECT_EQ(session.grille().hole_count(), 2);
}

// A digits key says where its cut-out centre is read (1 first, 4 last): entering it sets the
// centre rule with the grille, in one step undone.
TEST(OddBoard, ADigitsKeyBringsItsCentreRule) {
    const Written w = written(7, true, {}, 2, 43);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(w.cryptogram));
    const auto digits = analysis::write_key(w.key, Notation::digits, analysis::Turn::clockwise,
                                            analysis::Centre::last);
    ASSERT_TRUE(digits);
    EXPECT_EQ((*digits)[24], u'4');
    const Session::KeyEntry entry = session.enter_key(*digits);
    ASSERT_TRUE(entry.applied) << entry.message;
    EXPECT_TRUE(entry.faults.empty());
    EXPECT_EQ(session.grille(), w.key);
    EXPECT_EQ(session.convention().centre, analysis::Centre::last);
    EXPECT_EQ(session.key_text(Notation::digits), digits);
    session.undo();
    EXPECT_EQ(session.convention().centre, analysis::Centre::first);
    EXPECT_EQ(session.grille().hole_count(), 1);
}

TEST(OddBoard, SavedOddWorkOpensAsItWasWithItsSideAndCentreRule) {
    const Convention convention{analysis::Turn::counterclockwise, 2, true, analysis::Centre::last};
    const Written w = written(9, false, convention, 1, 23);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(w.cryptogram));
    session.set_convention(convention);
    mend_to(session, w.key);
    ASSERT_FALSE(session.lock(3));
    ASSERT_FALSE(session.lock(7));
    const std::string saved = session.save_text();
    EXPECT_NE(saved.find("\nside: 9\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\ncentre: last\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("size:"), std::string::npos) << saved;

    Session opened;
    ASSERT_EQ(opened.open_text(saved), std::nullopt);
    EXPECT_EQ(opened.save_text(), saved);
    EXPECT_EQ(opened.side(), 9);
    EXPECT_EQ(opened.convention(), convention);
    EXPECT_EQ(opened.grille(), w.key);
    EXPECT_FALSE(opened.grille().centre_cut());
    EXPECT_EQ(opened.locked_groups(), (std::vector<int>{3, 7}));
    EXPECT_EQ(opened.text(), w.plaintext);
    EXPECT_FALSE(opened.modified());
}

// The work as a file names its line at fault; an odd board's file as a base.
TEST(OddBoard, AFileWhoseSideOrCentreIsWrongIsRefusedByLine) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(letters(98, 5)));
    const std::string saved = session.save_text();
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = saved;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"side that does not fit", with("side: 7", "side: 5"),
         "Line 3: a board of side 5 does not take the cryptogram's 98 characters in whole "
         "blocks; the board that does is side 7."},
        {"side beyond the largest", with("side: 7", "side: 31"),
         "Line 3: the side must be a whole number from 4 to 30."},
        {"both side and size", with("side: 7\n", "side: 7\nsize: 7\n"),
         "Line 4: the board is given by its side or its size, not both."},
        {"neither", with("side: 7\n", ""),
         "The file has no 'side' line, nor a 'size' line of the first version."},
        {"centre rule", with("centre: first", "centre: middle"),
         "Line 7: the centre is read first or last (on a board of odd side)."},
        {"key of another side", with("key: ", "key: 0"),
         "Line 9: the key has 50 characters; a board of side 7 takes 49."},
    };
    for (const Case& c : cases) {
        Session opened;
        ASSERT_FALSE(opened.set_cryptogram(letters(16, 6)));
        const std::string before = opened.save_text();
        EXPECT_EQ(opened.open_text(c.text), c.message) << c.name;
        EXPECT_EQ(opened.save_text(), before) << c.name;
    }
}

// The callback a crack is started with, and a wait for it.
struct Finished {
    std::shared_ptr<std::promise<void>> promise = std::make_shared<std::promise<void>>();
    std::future<void> future = promise->get_future();
    std::function<void()> callback() {
        return [promise = promise] { promise->set_value(); };
    }
};

// Two blocks of English on a 7 x 7 board, read from start 1 with the centre cut out and read
// last, or covered: the crack finds the key, its centre and the rule, and keeps the locks.
TEST(OddBoard, TheCrackBreaksAnOddBoardWithItsCentreAndKeepsTheLocks) {
    const std::u16string english =
        u"MEETMEATTHEOLDMILLBYTHERIVERATNOONANDBRINGTHEMAPOFTHEHILLSWHERETHESILVERMINEWASFOUND"
        u"LONGAGOBYUSALL";
    for (const bool centre_cut : {true, false}) {
        const Convention convention{analysis::Turn::clockwise, 1, false,
                                    centre_cut ? analysis::Centre::last : analysis::Centre::first};
        Grille key = Grille::of_side(7);
        std::mt19937_64 rng(41);
        for (const analysis::Group& group : analysis::board_groups_of_side(7))
            key.set_hole(group.cells[rng() % 4]);
        if (centre_cut) key.set_hole(analysis::centre_index(7));
        const std::u16string plaintext =
            english.substr(0, 2 * static_cast<std::size_t>(key.text_cell_count()));
        const std::u16string cryptogram =
            analysis::encrypt(key, convention, plaintext, centre_cut ? u"" : u"QZ");
        Session session;
        ASSERT_FALSE(session.set_cryptogram(cryptogram));
        ASSERT_EQ(session.side(), 7);
        session.set_convention({convention.turn, convention.start, false, analysis::Centre::last});
        for (const int g : {0, 5}) {
            for (const int cell : session.group(g).cells)
                if (key.is_hole(cell)) {
                    ASSERT_FALSE(session.make_hole(cell)) << centre_cut;
                }
            ASSERT_FALSE(session.lock(g)) << centre_cut;
        }
        CrackSettings settings;
        settings.language = solver::Language::english;
        settings.limits.threads = 1;
        settings.limits.seed = 3;
        settings.limits.max_restarts = 8;
        Finished finished;
        ASSERT_FALSE(session.start_crack(settings, finished.callback())) << centre_cut;
        finished.future.wait();
        ASSERT_TRUE(session.finish_crack()) << centre_cut;
        EXPECT_EQ(session.report()->side, 7) << centre_cut;
        EXPECT_FALSE(session.crack_hold()) << centre_cut << " " << session.report()->confidence;
        EXPECT_EQ(session.report()->grille, analysis::Grille(key).turned(1, convention.turn))
            << centre_cut;
        EXPECT_EQ(session.grille(), key) << centre_cut;
        EXPECT_EQ(session.grille().centre_cut(), centre_cut);
        EXPECT_EQ(session.convention().start, 1) << centre_cut;
        if (centre_cut) {
            EXPECT_EQ(session.convention().centre, analysis::Centre::last);
        }
        EXPECT_EQ(session.text(), plaintext) << centre_cut;
        EXPECT_EQ(session.locked_groups(), (std::vector<int>{0, 5})) << centre_cut;
        for (const GrilleReading& reading : session.readings())
            EXPECT_EQ(reading.text, analysis::decrypt(reading.key, reading.convention, cryptogram))
                << centre_cut;
        // The end of the message is judged on the odd board too: the text has no padding.
        EXPECT_EQ(session.text_length(), static_cast<int>(plaintext.size())) << centre_cut;
        session.undo();
        EXPECT_NE(session.grille(), key) << centre_cut;
    }
}

// A crib on a 7 x 7 board, over the letter the centre reads where it is cut out: it locks
// holes of the key itself (every grille reading it shares them, the key among them), the
// reading shows it at its place, and the work saved with it opens again.
TEST(OddBoard, ACribOnAnOddBoardLocksTheKeysHolesInEveryCentreRule) {
    struct Case {
        const char* name;
        bool centre_cut;
        Convention convention;
    };
    const Case cases[] = {
        {"centre read first", true, {}},
        {"centre read last", true, {analysis::Turn::clockwise, 2, false, analysis::Centre::last}},
        {"centre covered", false, {analysis::Turn::counterclockwise, 1, false}},
    };
    for (const Case& c : cases) {
        const Written w = written(7, c.centre_cut, c.convention, 2, 53);
        Session session;
        ASSERT_FALSE(session.set_cryptogram(w.cryptogram)) << c.name;
        session.set_convention(c.convention);
        if (!c.centre_cut) {
            ASSERT_FALSE(session.close_hole(session.centre_cell())) << c.name;
        }
        // Where the first block reads the centre, or a place inside the message when covered.
        const analysis::ReadingOrder order = analysis::reading_order(w.key, c.convention);
        const auto centre_read = std::find(order.begin(), order.end(), session.centre_cell());
        const int at =
            c.centre_cut ? std::max(0, static_cast<int>(centre_read - order.begin()) - 5) : 20;
        const std::u16string crib = w.plaintext.substr(static_cast<std::size_t>(at), 11);
        const auto placed = session.place_crib(crib, at);
        ASSERT_TRUE(std::holds_alternative<int>(placed))
            << c.name << ": " << std::get<std::string>(placed);
        const std::vector<int> locked = session.locked_groups();
        EXPECT_EQ(static_cast<int>(locked.size()), std::get<int>(placed)) << c.name;
        ASSERT_FALSE(locked.empty()) << c.name;
        for (const int g : locked)
            for (const int cell : session.group(g).cells)
                EXPECT_EQ(session.grille().is_hole(cell), w.key.is_hole(cell))
                    << c.name << ": group " << g;
        EXPECT_EQ(session.grille().centre_cut(), c.centre_cut) << c.name;
        EXPECT_TRUE(session.unread_cribs().empty()) << c.name;
        if (static_cast<int>(locked.size()) < session.group_count()) {
            const auto gaps = session.text_with_gaps(u'.');
            ASSERT_TRUE(gaps) << c.name;
            ASSERT_EQ(gaps->size(), w.plaintext.size()) << c.name;
            EXPECT_EQ(gaps->substr(static_cast<std::size_t>(at), crib.size()), crib) << c.name;
        }

        Session opened;
        ASSERT_EQ(opened.open_text(session.save_text()), std::nullopt) << c.name;
        EXPECT_EQ(opened.cribs(), session.cribs()) << c.name;
        EXPECT_EQ(opened.grille(), session.grille()) << c.name;
        session.undo();
        EXPECT_TRUE(session.locked_groups().empty()) << c.name;
        EXPECT_TRUE(session.cribs().empty()) << c.name;
    }
}

// Beside a centre that is not cut out the text is a letter a block shorter than the
// cryptogram: a crib reaching into that last letter lies outside it, on the board and in a
// file.
TEST(OddBoard, ACribPastTheTextOfACoveredCentreIsRefused) {
    const Written w = written(7, false, {}, 2, 59);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(w.cryptogram));
    ASSERT_FALSE(session.close_hole(session.centre_cell()));
    const std::string before = session.save_text();
    const auto placed = session.place_crib(u"ABC", 94);
    ASSERT_TRUE(std::holds_alternative<std::string>(placed));
    EXPECT_EQ(std::get<std::string>(placed),
              "The crib 'ABC' of 3 characters at position 94 lies outside the text of 96 "
              "characters (positions count from 0).");
    EXPECT_EQ(session.save_text(), before);

    Session opened;
    EXPECT_EQ(opened.open_text(before + "crib: 94 ABC\n"),
              "Line 11: the crib lies outside the text of 96 characters.");
}

}  // namespace
}  // namespace velmar::workbench
