// These tests check the workbench's session: what it takes as a cryptogram and the boards it
// fits, the grille mended hole by hole with undo and redo, keys typed in, locks and cribs,
// the work saved and opened again, and a crack run through it.

#include "workbench/core/session.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <random>

#include "analysis/permutation.h"
#include "solver/crack_doubt.h"
#include "workbench/core/text_file.h"

namespace velmar::workbench {
namespace {

// 84 letters written for these tests; at N = 5 they fill 84 % of the board.
const std::u16string message =
    u"WEMEETATDAWNBYTHEOLDSTONEBRIDGEBRINGTHEMAPSANDTWOLANTERNSANDTELLNOONEWHEREWEAREGOING";

// A valid grille of size n drawn from `seed`, as a key given at start 0.
Grille grille_of(int n, std::uint64_t seed) {
    // One draw for each group picks the member that becomes its hole, so the grille has n² holes,
    // 25 of them at n = 5. The generator's sequence is fixed by the standard, so a test that names
    // the same seed again gets the same grille.
    std::mt19937_64 rng(seed);
    Grille grille = Grille::of_size(n);
    for (const analysis::Group& group : analysis::board_groups_of_side(2 * n))
        grille.set_hole(group.cells[rng() % 4]);
    return grille;
}

// The message filled up to 4n² letters with letters drawn from `seed`.
std::u16string padded(int n, std::uint64_t seed) {
    // At n = 5 the 84 letters of the message are followed by 16 drawn ones. The loop only adds, so
    // n must be 5 or more: at n = 4 the board has 64 cells and the text would come back with all
    // 84 letters.
    std::mt19937_64 rng(seed);
    std::u16string text = message;
    while (text.size() < static_cast<std::size_t>(4 * n * n))
        text.push_back(static_cast<char16_t>(u'A' + rng() % 26));
    return text;
}

// The bits notation has one character per cell, so it can also write a board whose groups have no
// hole or two. The tests on faulty keys and on locks rely on that when they pass such a grille to
// enter_key.
std::u16string bits_of(const Grille& grille) {
    return *analysis::write_key(grille, Notation::bits);
}

// The member of each group that is a hole, or -1 when the group has not exactly one.
std::vector<int> members_of(const Grille& grille) {
    // The result is indexed by group number, and the tests use the same number for
    // session.group(g) and for lock(g). Two grilles therefore agree in a group when their entries
    // there are equal and not -1.
    std::vector<int> members;
    for (const analysis::Group& group : analysis::board_groups_of_side(grille.side())) {
        int member = -1;
        int holes = 0;
        for (std::size_t k = 0; k < 4; ++k)
            if (grille.is_hole(group.cells[k])) {
                member = static_cast<int>(k);
                ++holes;
            }
        // The count decides, not the last member seen: a group with holes at members 0 and 3
        // leaves member at 3 but holes at 2, and so gives -1, as a group without a hole does.
        members.push_back(holes == 1 ? member : -1);
    }
    return members;
}

// Each refused text meets a session that already holds work, so a half-made change would show. The
// sixteen digits would fill a board of side 4 by their number and must be refused for having no
// letters, while the four letters would fill a board of side 2, which is below the smallest side
// offered.
TEST(SessionCryptogram, RefusedWithAClearMessageAndNothingChanges) {
    struct Case {
        const char* name;
        std::u16string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty", u"", "The cryptogram holds no letters."},
        {"only white space", u" \n\t\u00A0", "The cryptogram holds no letters."},
        {"only digits", u"1234567890123456", "The cryptogram holds no letters."},
        {"seven letters", u"ABCD EFG",
         "The cryptogram has 7 characters (white space left out): no board of side 4 to 30 "
         "takes them in whole blocks of S² characters."},
        {"one block of size 1", u"ABCD",
         "The cryptogram has 4 characters (white space left out): no board of side 4 to 30 "
         "takes them in whole blocks of S² characters."},
    };
    for (const auto& c : cases) {
        Session session;
        // The calls that change a session answer with nothing on success and with a message on
        // refusal, so ASSERT_FALSE means here that the change was taken. The sixteen letters left
        // without the white space fill one board of side 4.
        ASSERT_FALSE(session.set_cryptogram(u"IEAM NBFJ\nCOKG\tHLPD"));
        ASSERT_FALSE(session.make_hole(0));
        // The saved text serves as the fingerprint of the work: cryptogram, board, convention,
        // language, key, locks and cribs are all written in it. The undo history is not, which is
        // why can_undo is checked separately below.
        const std::string before = session.save_text();
        EXPECT_EQ(session.set_cryptogram(c.text), c.message) << c.name;
        EXPECT_EQ(session.save_text(), before) << c.name;
        EXPECT_TRUE(session.can_undo()) << c.name;
    }
}

// The 144 letters fill one board of size 6 (144 cells) or four of size 3 (36 cells), and the
// larger is laid out first. Nine boards of size 2 would also make 144, but side 4 is offered only
// when no larger side fits.
TEST(SessionCryptogram, WhiteSpaceIsLeftOutAndTheLargestSizeFromThreeUpTaken) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(u"IEAM NBFJ\nCOKG\tHLPD"));
    EXPECT_EQ(session.cryptogram(), u"IEAMNBFJCOKGHLPD");
    EXPECT_EQ(session.size(), 2);
    EXPECT_EQ(session.blocks(), 1);

    ASSERT_FALSE(session.set_cryptogram(std::u16string(144, u'E')));
    EXPECT_EQ(session.size(), 6);
    EXPECT_EQ(session.set_size(2),
              "A board of size 2 does not take the cryptogram's 144 characters in whole blocks; "
              "the sizes that do are 6 and 3.");
    // The refusal leaves the board at the size it had, not at a default or at the size asked for.
    EXPECT_EQ(session.size(), 6);
    ASSERT_FALSE(session.set_size(3));
    EXPECT_EQ(session.size(), 3);
    EXPECT_EQ(session.blocks(), 4);
    // A change of size lays out a fresh grille for the new side, here one without holes, since
    // cell numbers and groups of the old side mean nothing on the new one.
    EXPECT_EQ(session.grille(), Grille::of_size(3));
}

// A language is kept only as long as the cryptogram holds letters it can read. Setting a new
// cryptogram drops an unfit choice silently, while choosing an unfit language is refused with a
// message.
TEST(SessionCryptogram, ALanguageMustReadItsLetters) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(u"ПРИВЕТМИРПРИВЕТМ"));
    ASSERT_FALSE(session.set_language(solver::Language::russian));
    ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
    // The Russian chosen for the first cryptogram cannot read this one.
    EXPECT_EQ(session.language(), std::nullopt);
    EXPECT_EQ(session.set_language(solver::Language::russian),
              "The cryptogram holds no letters of the language 'ru'.");
    EXPECT_EQ(session.language(), std::nullopt);
    // Two cryptograms were set and one language was chosen by now, and none of this is a step to
    // undo. The history covers the work on the board, not the choice of text or language.
    EXPECT_FALSE(session.can_undo());
    Session opened;
    // With no language chosen the file still has its language line, and that line must be one that
    // open_text accepts.
    EXPECT_FALSE(opened.open_text(session.save_text()));
}

// The boards by side, odd ones among them: from side 5 up, largest first, and side 4 only
// when no larger one fits.
TEST(SessionCryptogram, FitsFromSideFiveUpLargestFirstAndFourOnlyAlone) {
    // A fit is a side and a number of blocks whose product side² × blocks is the length. 576
    // letters give 24, 12, 8 and 6 with 1, 4, 9 and 16 blocks, and side 4 is left out although 36
    // blocks of 16 would fill it. 3600 would be one board of side 60, which lies beyond the
    // largest side of 30.
    struct Case {
        std::size_t length;
        std::vector<Fit> fits;
    };
    const Case cases[] = {
        {0, {}},
        {4, {}},
        {7, {}},
        {16, {{4, 1}}},
        {80, {{4, 5}}},
        {36, {{6, 1}}},
        {64, {{8, 1}}},
        {144, {{12, 1}, {6, 4}}},
        {400, {{20, 1}, {10, 4}, {5, 16}}},
        {576, {{24, 1}, {12, 4}, {8, 9}, {6, 16}}},
        {900, {{30, 1}, {15, 4}, {10, 9}, {6, 25}, {5, 36}}},
        {3600, {{30, 4}, {20, 9}, {15, 16}, {12, 25}, {10, 36}, {6, 100}, {5, 144}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fits_of(c.length), c.fits) << c.length;
}

// The states are recorded as saved texts, steps[0] before any change and steps[i] after the i-th,
// seven in all. Walking back and forth over them proves that undo and redo bring back the whole
// state, locks and convention included, and not just the grille.
TEST(SessionHistory, UndoAndRedoRestoreEachStepExactly) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
    std::vector<std::string> steps{session.save_text()};
    // The change runs first and the snapshot follows, so the order of the step calls is the order
    // of the history.
    const auto step = [&](auto change) {
        change();
        steps.push_back(session.save_text());
    };
    step([&] { EXPECT_FALSE(session.make_hole(0)); });
    step([&] { EXPECT_FALSE(session.make_hole(7)); });
    // Another cell of the group of cell 0 moves its hole there.
    step([&] { EXPECT_FALSE(session.make_hole(session.group(0).cells[2])); });
    // The lock comes after the hole has moved, because a lock needs exactly one hole in the group.
    // It also makes the clearing below a partial one: the locked hole of group 0 stays and only
    // the hole at cell 7 goes.
    step([&] { EXPECT_FALSE(session.lock(0)); });
    step([&] { session.set_convention({analysis::Turn::counterclockwise, 3, true}); });
    step([&] { session.clear_holes(); });
    // The snapshots must all differ. If two neighbours were equal, an undo that did nothing
    // between them would pass unseen.
    ASSERT_EQ(std::set<std::string>(steps.begin(), steps.end()).size(), steps.size());

    for (std::size_t i = steps.size() - 1; i > 0; --i) {
        ASSERT_TRUE(session.can_undo());
        session.undo();
        EXPECT_EQ(session.save_text(), steps[i - 1]) << "undo to step " << i - 1;
    }
    // Once the six changes are undone nothing is left, so laying out the board with set_cryptogram
    // was not recorded as a step.
    EXPECT_FALSE(session.can_undo());
    for (std::size_t i = 1; i < steps.size(); ++i) {
        ASSERT_TRUE(session.can_redo());
        session.redo();
        EXPECT_EQ(session.save_text(), steps[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(session.can_redo());

    // A change after undoing drops what could be redone.
    session.undo();
    // Two undos from steps[6] lead to steps[4], the state with the lock but the earlier
    // convention. With seven entries that is steps.size() - 3, the index used below.
    session.undo();
    ASSERT_TRUE(session.can_redo());
    ASSERT_FALSE(session.make_hole(55));
    EXPECT_FALSE(session.can_redo());
    session.undo();
    EXPECT_EQ(session.save_text(), steps[steps.size() - 3]);

    // Making a group's only hole its hole again changes nothing and is no step.
    ASSERT_FALSE(session.make_hole(session.grille().hole_indices().front()));
    EXPECT_EQ(session.save_text(), steps[steps.size() - 3]);
    // Had the call above been recorded, this undo would only take it back and end at steps[4]
    // again. It ends at steps[3], before the lock, so the call left no step.
    session.undo();
    EXPECT_EQ(session.save_text(), steps[steps.size() - 4]);
}

// The test takes one group through its three cases: no hole, two holes, one hole. Only the last
// can be locked, since a lock says which member is the hole.
TEST(SessionLocks, ALockNeedsOneHoleAndKeepsIt) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
    const analysis::Group group = session.group(4);
    EXPECT_EQ(session.lock(4), "The group " + analysis::group_text(group, 10) +
                                   " has 0 holes; a group is locked to its one hole.");
    // Two holes in a group can only come in with a key, because making a hole by hand closes the
    // group's other one. The grille is therefore changed in a copy and entered as bits.
    Grille two = session.grille();
    two.set_hole(group.cells[0]);
    two.set_hole(group.cells[3]);
    ASSERT_TRUE(session.enter_key(bits_of(two)).applied);
    EXPECT_EQ(session.lock(4), "The group " + analysis::group_text(group, 10) +
                                   " has 2 holes; a group is locked to its one hole.");
    EXPECT_FALSE(session.is_locked(4));

    // Making a hole by hand replaces both holes that the key brought, which leaves the group with
    // one and lets the lock succeed.
    ASSERT_FALSE(session.make_hole(group.cells[1]));
    ASSERT_FALSE(session.lock(4));
    EXPECT_TRUE(session.is_locked(4));
    EXPECT_EQ(session.locked_groups(), std::vector<int>{4});
    const std::string locked = session.save_text();
    // A locked group refuses both ways of losing its hole: moving it to another member and closing
    // it. The saved text afterwards shows that neither was carried out in part.
    EXPECT_TRUE(session.make_hole(group.cells[2]).has_value());
    EXPECT_TRUE(session.close_hole(group.cells[1]).has_value());
    EXPECT_EQ(session.save_text(), locked);
    // Clearing the holes keeps the locked one.
    ASSERT_FALSE(session.make_hole(0));
    session.clear_holes();
    EXPECT_EQ(session.grille().hole_indices(), std::vector<int>{group.cells[1]});
    // Unlocking releases the hole but does not close it. The next make_hole then moves it to
    // member 2, as in a group that was never locked.
    session.unlock(4);
    ASSERT_FALSE(session.make_hole(group.cells[2]));
    EXPECT_EQ(session.grille().hole_indices(), std::vector<int>{group.cells[2]});
}

TEST(SessionKey, AFaultyKeyIsTakenAndItsDiagnosisNamesTheGroups) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
    Grille faulty = grille_of(5, 3);
    const analysis::Group several = session.group(2);
    const analysis::Group none = session.group(7);
    // The break adds just one hole to this group, and the next loop takes one from another group.
    // The count stays at 25, without which the numbers notation could not tell the size of the
    // board.
    for (const int cell : several.cells)
        if (!faulty.is_hole(cell)) {
            faulty.set_hole(cell);
            break;
        }
    for (const int cell : none.cells)
        faulty.set_hole(cell, false);
    // The numbers notation gives the size by the count of holes: N² of them here.
    const Session::KeyEntry entry =
        session.enter_key(*analysis::write_key(faulty, Notation::numbers));
    EXPECT_TRUE(entry.applied) << entry.message;
    // The notation is not passed in, so this also checks that enter_key recognised the numbers by
    // itself.
    EXPECT_EQ(entry.diagnosis.notation, Notation::numbers);
    EXPECT_EQ(session.grille(), faulty);
    // The faults are reported twice, once with the entry and once by the session for the board as
    // it stands. Both must name the same groups, since the board now holds the faulty key.
    for (const analysis::KeyDiagnosis& d : {entry.diagnosis, session.diagnosis()}) {
        EXPECT_EQ(d.groups_with_several_holes, std::vector<analysis::Group>{several});
        EXPECT_EQ(d.groups_without_hole, std::vector<analysis::Group>{none});
    }
    std::string faults;
    for (const auto& fault : entry.faults)
        faults += fault + "\n";
    // The messages are searched for the cells of the two groups as group_text writes them for a
    // board of side 10, so the rest of the wording may change without breaking this test.
    EXPECT_NE(faults.find(analysis::group_text(several, 10)), std::string::npos) << faults;
    EXPECT_NE(faults.find(analysis::group_text(none, 10)), std::string::npos) << faults;
    // Entering a key is a single step, however many holes it sets, so one undo gives back the
    // board without holes.
    session.undo();
    EXPECT_EQ(session.grille(), Grille::of_size(5));
}

// A key in bits shows its board by its length: 64 characters are a board of side 8, size 4, and
// the session's board of size 5 needs 100.
TEST(SessionKey, AKeyOfAnotherSizeChangesNothing) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
    ASSERT_FALSE(session.make_hole(3));
    const std::string before = session.save_text();
    const Session::KeyEntry entry = session.enter_key(bits_of(grille_of(4, 1)));
    EXPECT_FALSE(entry.applied);
    EXPECT_EQ(entry.message,
              "the key is for a board of size 4 (64 characters in bits); a key in bits for this "
              "board of size 5 has 100 characters");
    EXPECT_EQ(session.save_text(), before);
    // One undo reaches the empty board, so the step it takes back is the hole at cell 3. The
    // refused key has left no step of its own in the history.
    session.undo();
    EXPECT_EQ(session.grille(), Grille::of_size(5));

    const Session::KeyEntry unreadable = session.enter_key(u"10x1");
    EXPECT_FALSE(unreadable.applied);
    // Characters are counted from 1 in this message: the x has index 2 in the string and is named
    // as character 3.
    EXPECT_EQ(unreadable.message, "the key holds a character no notation uses: 'x' at character 3");
}

// A typed key wins over a lock, unlike make_hole, which the lock refuses. Only the locks whose
// hole the key moves are released; the lock on group 0 holds since its hole is where it was.
TEST(SessionKey, AKeyThatMovesALockedHoleReleasesTheLock) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
    const Grille key = grille_of(5, 4);
    ASSERT_TRUE(session.enter_key(bits_of(key)).applied);
    ASSERT_FALSE(session.lock(0));
    ASSERT_FALSE(session.lock(1));
    // The hole of group 1 moves to the next member.
    Grille moved = key;
    const analysis::Group group = session.group(1);
    const int member = members_of(key)[1];
    // Each of the four cells is set or cleared, so exactly one hole remains. The mask wraps the
    // member round: 2 becomes 3, and 3 becomes 0.
    for (std::size_t k = 0; k < 4; ++k)
        moved.set_hole(group.cells[k], static_cast<int>(k) == ((member + 1) & 3));
    const Session::KeyEntry entry = session.enter_key(bits_of(moved));
    ASSERT_TRUE(entry.applied);
    EXPECT_EQ(entry.released_locks, std::vector<int>{1});
    EXPECT_EQ(session.locked_groups(), std::vector<int>{0});
    // The released lock returns with the grille, so the key and the release of the lock are one
    // step.
    session.undo();
    EXPECT_EQ(session.locked_groups(), (std::vector<int>{0, 1}));
}

// The 200 letters fill two blocks of size 5. Turning cell 0 over gives group 0 either a second
// hole or none, so the grille is not a valid one, and the session must still read what
// analysis::decrypt reads through it.
TEST(SessionReading, TheTextIsWhatDecryptionReads) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(padded(5, 2) + padded(5, 3)));
    ASSERT_EQ(session.size(), 5);
    Grille faulty = grille_of(5, 5);
    faulty.set_hole(0, !faulty.is_hole(0));
    ASSERT_TRUE(session.enter_key(bits_of(faulty)).applied);
    for (const Convention& c :
         {Convention{}, Convention{analysis::Turn::counterclockwise, 3, true}}) {
        // Setting the convention changes how the same grille is read. The text must follow it
        // without the key being entered again.
        session.set_convention(c);
        EXPECT_EQ(session.text(), analysis::decrypt(faulty, c, session.cryptogram()));
    }
}

TEST(SessionReading, OpenCellsAndQuartersFollowTheConvention) {
    Session session;
    ASSERT_FALSE(session.set_cryptogram(padded(5, 2)));
    const Grille key = grille_of(5, 6);
    ASSERT_TRUE(session.enter_key(bits_of(key)).applied);
    // Start, turn and reversal all matter to the checks below: the first two decide which cells
    // are open in a position, and the last decides where in the text their letters stand.
    const Convention c{analysis::Turn::counterclockwise, 1, true};
    session.set_convention(c);
    const std::u16string text = session.text();
    for (int p = 0; p < 4; ++p) {
        const std::vector<int> cells = session.open_cells(p);
        // Position p is the p-th one read, not the number of turns. With start 1 the grille is
        // turned 1 + p times, so position 3 has had four quarter turns and shows the key as it was
        // given.
        EXPECT_EQ(cells, key.turned(1 + p, analysis::Turn::counterclockwise).hole_indices());
        // Reversed, position p is read at the end of the text backwards.
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int index = 99 - (25 * p + static_cast<int>(k));
            // Each position reads 25 letters, in the order in which hole_indices lists the open
            // cells. For p = 1 and k = 0 the letter is the 26th read, and reversed it stands at 99
            // - 25 = 74.
            EXPECT_EQ(text[static_cast<std::size_t>(index)],
                      session.cryptogram()[static_cast<std::size_t>(cells[k])]);
            EXPECT_EQ(session.quarter_of(index), p);
        }
    }
    // The text has indices 0 to 99, and an index past its end belongs to no position.
    EXPECT_EQ(session.quarter_of(100), -1);
}

// The message written through a known grille at size 5, under a convention.
struct Encrypted {
    Grille key = Grille::of_size(5);
    Convention convention;
    std::u16string cryptogram;
};

// The seed draws both the grille and the padding, so a test can rebuild the whole plaintext as
// padded(5, seed). SessionCrack compares its result with that.
Encrypted encrypted(const Convention& convention, std::uint64_t seed) {
    Encrypted e{grille_of(5, seed), convention, {}};
    e.cryptogram = analysis::encrypt(e.key, convention, padded(5, seed));
    return e;
}

// A crib locks only what follows from it, so at its true place each locked hole must be one of the
// key's. The second convention checks that positions count in the text as read, with the reversal
// already applied.
TEST(SessionCribs, ACribAtItsTruePlaceLocksOnlyTrueHoles) {
    for (const Convention& c :
         {Convention{}, Convention{analysis::Turn::counterclockwise, 2, true}}) {
        const Encrypted e = encrypted(c, 11);
        Session session;
        ASSERT_FALSE(session.set_cryptogram(e.cryptogram));
        session.set_convention(c);
        const std::u16string crib = u"STONEBRIDGE";
        const int position = static_cast<int>(message.find(crib));
        const auto placed = session.place_crib(crib, position);
        // place_crib answers with the number of groups it locked or with the reason for refusing.
        // The message after the check is streamed only when the check fails, so std::get finds the
        // string there.
        ASSERT_TRUE(std::holds_alternative<int>(placed)) << std::get<std::string>(placed);
        const int locked = std::get<int>(placed);
        EXPECT_GT(locked, 0);
        EXPECT_EQ(static_cast<int>(session.locked_groups().size()), locked);
        // The key and the board are both reduced to one member per group. Comparing only the
        // locked groups leaves out those the crib does not settle, which may still be without a
        // hole.
        const std::vector<int> truth = members_of(e.key);
        const std::vector<int> now = members_of(session.grille());
        for (const int g : session.locked_groups())
            EXPECT_EQ(now[static_cast<std::size_t>(g)], truth[static_cast<std::size_t>(g)])
                << "group " << g;
        EXPECT_EQ(session.cribs(), (std::vector<Session::Crib>{{crib, position}}));
        // A second crib, placed with the first one's locks known, adds true holes only.
        const std::u16string second = u"LANTERNS";
        const auto added = session.place_crib(second, static_cast<int>(message.find(second)));
        ASSERT_TRUE(std::holds_alternative<int>(added)) << std::get<std::string>(added);
        // The number returned counts only the groups newly locked, so the two answers add up to
        // the number of locks on the board.
        EXPECT_EQ(session.locked_groups().size(),
                  static_cast<std::size_t>(locked + std::get<int>(added)));
        for (const int g : session.locked_groups())
            EXPECT_EQ(members_of(session.grille())[static_cast<std::size_t>(g)],
                      truth[static_cast<std::size_t>(g)])
                << "group " << g;
        // This takes back the second crib alone. The locks that the first one set belong to the
        // step before.
        session.undo();
        EXPECT_EQ(static_cast<int>(session.locked_groups().size()), locked);
        // Removing the crib keeps its locks.
        const std::vector<int> locks = session.locked_groups();
        // A crib is named by its index in the list. Its locks are ordinary locks once placed, so
        // removing the crib does not release them, and the removal is a step that can be undone
        // like the others.
        session.remove_crib(0);
        EXPECT_TRUE(session.cribs().empty());
        EXPECT_EQ(session.locked_groups(), locks);
        session.undo();
        ASSERT_EQ(session.cribs().size(), 1U);
        // Placing it was one step.
        session.undo();
        EXPECT_TRUE(session.locked_groups().empty());
        EXPECT_TRUE(session.cribs().empty());
        EXPECT_EQ(session.grille(), Grille::of_size(5));
    }
}

// The word is brought into the cryptogram's case before it is placed and stored. The list of
// cribs, and not just the locks, must therefore equal that of the session given capitals.
TEST(SessionCribs, ACribTypedInSmallLettersIsReadInTheCryptogramsCapitals) {
    const Encrypted e = encrypted({}, 11);
    const int position = static_cast<int>(message.find(u"STONEBRIDGE"));
    Session capitals;
    ASSERT_FALSE(capitals.set_cryptogram(e.cryptogram));
    ASSERT_TRUE(std::holds_alternative<int>(capitals.place_crib(u"STONEBRIDGE", position)));
    Session small;
    ASSERT_FALSE(small.set_cryptogram(e.cryptogram));
    const auto placed = small.place_crib(u"stoneBridge", position);
    ASSERT_TRUE(std::holds_alternative<int>(placed)) << std::get<std::string>(placed);
    EXPECT_EQ(small.locked_groups(), capitals.locked_groups());
    EXPECT_EQ(small.grille(), capitals.grille());
    EXPECT_EQ(small.cribs(), capitals.cribs());
}

TEST(SessionCribs, RefusedWithAClearMessageAndNothingChanges) {
    // The cryptogram holds only capital letters, so four zeros can be read by no grille at any
    // place, while their length and position are valid.
    const Encrypted e = encrypted({}, 11);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(e.cryptogram));
    ASSERT_FALSE(session.make_hole(2));
    const std::string before = session.save_text();
    struct Case {
        std::u16string word;
        int position;
        std::string message;
    };
    // At position 96 a word of five letters would need index 100, one past the last, so 95 is the
    // last place where GOING fits. Position -1 is caught by the same range check and gives the
    // same kind of message.
    const Case cases[] = {
        {u"", 0, "A crib must hold at least one letter."},
        {u"OLD STONE", 0,
         "The crib 'OLD STONE' holds white space, which the text never does (a word gap reads "
         "as it was written, the window's as '_')."},
        {u"GOING", 96,
         "The crib 'GOING' of 5 characters at position 96 lies outside the text of 100 "
         "characters (positions count from 0)."},
        {u"GOING", -1,
         "The crib 'GOING' of 5 characters at position -1 lies outside the text of 100 "
         "characters (positions count from 0)."},
        {u"0000", 10, "No grille reads the crib '0000' at position 10."},
    };
    for (const auto& c : cases) {
        const auto placed = session.place_crib(c.word, c.position);
        ASSERT_TRUE(std::holds_alternative<std::string>(placed));
        EXPECT_EQ(std::get<std::string>(placed), c.message);
        EXPECT_EQ(session.save_text(), before);
    }
}

// A crib that fixes no hole is refused like one that fits nowhere: placing it would change
// nothing but the list of cribs.
TEST(SessionCribs, ACribThatLocksNothingIsRefusedAndChangesNothing) {
    // Two kinds of crib are refused here: one that leaves too many grilles possible to fix a hole,
    // and one whose holes are all locked already. Their messages differ, because only the first is
    // helped by a longer word.
    const Encrypted e = encrypted({}, 11);
    const std::u16string bridge = u"STONEBRIDGE";
    // STONEBRIDGE begins at index 20 of the message, so its part BRIDGE stands at 25, which is the
    // at + 5 of the last case.
    const int at = static_cast<int>(message.find(bridge));
    struct Case {
        const char* name;
        bool bridge_placed;  // STONEBRIDGE placed at its place first
        std::u16string word;
        int position;
        std::string message;
    };
    const Case cases[] = {
        {"THE at its place", false, u"THE", 14,
         "The crib 'THE' at position 14 fits so many grilles that no hole follows from it; a "
         "longer crib narrows it down."},
        {"A at 0", false, u"A", 0,
         "The crib 'A' at position 0 fits so many grilles that no hole follows from it; a "
         "longer crib narrows it down."},
        {"the same crib twice", true, bridge, at,
         "The crib 'STONEBRIDGE' at position " + std::to_string(at) +
             " adds no hole to those locked already."},
        {"a part of a placed crib", true, u"BRIDGE", at + 5,
         "The crib 'BRIDGE' at position " + std::to_string(at + 5) +
             " adds no hole to those locked already."},
    };
    for (const Case& c : cases) {
        Session session;
        ASSERT_FALSE(session.set_cryptogram(e.cryptogram));
        if (c.bridge_placed) {
            ASSERT_TRUE(std::holds_alternative<int>(session.place_crib(bridge, at)));
        }
        const std::string before = session.save_text();
        // The answer differs between the cases: nothing can be undone on a fresh board, but a
        // placed bridge is a step. It is therefore remembered and compared instead of being
        // expected as one fixed value.
        const bool could_undo = session.can_undo();
        const auto placed = session.place_crib(c.word, c.position);
        ASSERT_TRUE(std::holds_alternative<std::string>(placed)) << c.name;
        EXPECT_EQ(std::get<std::string>(placed), c.message) << c.name;
        EXPECT_EQ(session.save_text(), before) << c.name;
        EXPECT_EQ(session.can_undo(), could_undo) << c.name;
    }
}

// The crib's letters are read as the cryptogram writes them: accents folded as a classical
// cryptogram folds them when it holds the letter in no case, kept when it holds it.
TEST(SessionCribs, AnAccentedCribIsFoldedAsTheCryptogramsLetters) {
    const Encrypted e = encrypted({}, 11);
    const int at = static_cast<int>(message.find(u"STONEBRIDGE"));
    // This session takes the word without accents and is the measure for the accented ones, which
    // must give the same holes and the same stored word.
    Session plain;
    ASSERT_FALSE(plain.set_cryptogram(e.cryptogram));
    ASSERT_TRUE(std::holds_alternative<int>(plain.place_crib(u"STONEBRIDGE", at)));
    for (const std::u16string word : {u"stönebrîdge", u"STÓNEBRİDGÉ", u"ştonebridğe"}) {
        Session accented;
        ASSERT_FALSE(accented.set_cryptogram(e.cryptogram));
        const auto placed = accented.place_crib(word, at);
        ASSERT_TRUE(std::holds_alternative<int>(placed)) << std::get<std::string>(placed);
        EXPECT_EQ(accented.grille(), plain.grille());
        EXPECT_EQ(accented.cribs(), plain.cribs());
    }
    // A letter folded to two makes the crib longer: "BRIDGE" is read for "BRIDGE" but
    // "ß" for "SS" ("WE" then "SS" is nowhere in the text, so it fits no grille there).
    Session longer;
    ASSERT_FALSE(longer.set_cryptogram(e.cryptogram));
    // The sharp s is folded to two letters before the range is checked: they would take indices 99
    // and 100, and the text ends at 99. The message counts the folded letters but quotes the word
    // as it was typed.
    const auto two = longer.place_crib(u"ß", 100 - 1);
    ASSERT_TRUE(std::holds_alternative<std::string>(two));
    EXPECT_EQ(std::get<std::string>(two),
              "The crib 'ß' of 2 characters at position 99 lies outside the text of 100 "
              "characters (positions count from 0).");
    // A cryptogram that holds the accented letter reads it as it is, in its case.
    Session accents;
    ASSERT_FALSE(accents.set_cryptogram(u"ÉTÉABCDEFGHIJKLM"));
    const auto kept = accents.place_crib(u"\u00E9t\u00E9", 0);
    ASSERT_TRUE(std::holds_alternative<int>(kept)) << std::get<std::string>(kept);
    // The stored word has the accents kept and the case changed, which is the form in which the
    // cryptogram holds these letters.
    EXPECT_EQ(accents.cribs().front().word, u"\u00C9T\u00C9");
}

// A crib placed stays in the list while the board is mended; once no grille with the board's
// holes reads it, the session says which.
TEST(SessionCribs, AMendThatBreaksAPlacedCribIsFound) {
    // A placed crib is not enforced once its locks are released. It becomes a condition that
    // unread_cribs checks against the current holes, and its answer lists indices into cribs().
    const Encrypted e = encrypted({}, 11);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(e.cryptogram));
    const int at = static_cast<int>(message.find(u"STONEBRIDGE"));
    ASSERT_TRUE(std::holds_alternative<int>(session.place_crib(u"STONEBRIDGE", at)));
    EXPECT_TRUE(session.unread_cribs().empty());
    // The true hole of a group the crib did not fix keeps it read.
    const std::vector<int> truth = members_of(e.key);
    // The list of locks is taken before any mending, and the loop below walks up from 0 to the
    // first group number that is not in it.
    const std::vector<int> locked = session.locked_groups();
    int free_group = 0;
    while (std::find(locked.begin(), locked.end(), free_group) != locked.end())
        ++free_group;
    const auto free_index = static_cast<std::size_t>(free_group);
    ASSERT_FALSE(session.make_hole(
        session.group(free_group).cells[static_cast<std::size_t>(truth[free_index])]));
    EXPECT_TRUE(session.unread_cribs().empty());
    // A locked group unlocked and its hole moved: the crib no longer reads. Unlocked, the
    // crib is told to read through its hole; the free group's hole is no crib's.
    const int g = locked.front();
    // Unlocking leaves the hole in place, so the crib is still read. Only moving the hole breaks
    // it, and cribs_needing gives the warning before that happens.
    session.unlock(g);
    EXPECT_TRUE(session.unread_cribs().empty());
    EXPECT_EQ(session.cribs_needing(g), std::vector<std::size_t>{0});
    EXPECT_TRUE(session.cribs_needing(free_group).empty());
    // The next member round the group is certain to be a wrong one, since the crib needs the true
    // one. The mask turns member 3 into 0.
    const auto member = static_cast<std::size_t>((truth[static_cast<std::size_t>(g)] + 1) & 3);
    ASSERT_FALSE(session.make_hole(session.group(g).cells[member]));
    EXPECT_EQ(session.unread_cribs(), std::vector<std::size_t>{0});
    // Undo brings back the hole and not the lock, which was released in an earlier step. The crib
    // is read again all the same, because it depends on the holes alone.
    session.undo();
    EXPECT_TRUE(session.unread_cribs().empty());
}

// The key opens cells 0, 5, 8 and 10, counted from 0 row by row. Cell 0 is member 0 of group 0 and
// cell 8 is member 3 of group 1, as the locks line says. Cells 5 and 10 lie in the same group, so
// another group has no hole: a file may hold a faulty key, as the board may.
const std::string saved_file =
    "velmar-grille-workbench 1\n"
    "cryptogram: ÉTÉABCDEFGHIJKLM\n"
    "size: 2\n"
    "turn: counterclockwise\n"
    "start: 3\n"
    "reverse: no\n"
    "language: fr\n"
    "key: 1000010010100000\n"
    "locks: 0:0 1:3\n"
    "crib: 0 ÉTÉ\n"
    "crib: 4 AB\n";

// `saved_file` as this program writes it: the board by its side, and the centre rule.
const std::string saved_file_now =
    "velmar-grille-workbench 2\n"
    "cryptogram: ÉTÉABCDEFGHIJKLM\n"
    "side: 4\n"
    "turn: counterclockwise\n"
    "start: 3\n"
    "reverse: no\n"
    "centre: first\n"
    "language: fr\n"
    "key: 1000010010100000\n"
    "locks: 0:0 1:3\n"
    "crib: 0 ÉTÉ\n"
    "crib: 4 AB\n";

// Three round trips are made: work done in the session, files written by hand in both versions,
// and a session with nothing in it. Comparing saved texts covers the fields together, and the
// single checks show which one differs when something fails.
TEST(SessionFile, SavedWorkOpensAsItWas) {
    const Encrypted e = encrypted({analysis::Turn::counterclockwise, 1, false}, 12);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(e.cryptogram));
    session.set_convention(e.convention);
    ASSERT_FALSE(session.set_language(solver::Language::english));
    ASSERT_FALSE(std::holds_alternative<std::string>(
        session.place_crib(u"LANTERNS", static_cast<int>(message.find(u"LANTERNS")))));
    ASSERT_FALSE(session.make_hole(0));
    Session opened;
    ASSERT_FALSE(opened.open_text(session.save_text()));
    EXPECT_EQ(opened.save_text(), session.save_text());
    EXPECT_EQ(opened.cryptogram(), session.cryptogram());
    EXPECT_EQ(opened.convention(), session.convention());
    EXPECT_EQ(opened.language(), session.language());
    EXPECT_EQ(opened.grille(), session.grille());
    EXPECT_EQ(opened.locked_groups(), session.locked_groups());
    EXPECT_EQ(opened.cribs(), session.cribs());
    // Opening begins a new history, so the steps that led to the saved work cannot be undone from
    // here, and the work counts as saved.
    EXPECT_FALSE(opened.can_undo());
    EXPECT_FALSE(opened.modified());

    // A file written by hand reads back byte for byte, its UTF-8 included; one of the first
    // version, which gave the board by its size, opens as it did and is written by its side.
    Session by_hand;
    ASSERT_EQ(by_hand.open_text(saved_file_now), std::nullopt);
    EXPECT_EQ(by_hand.cryptogram(), u"ÉTÉABCDEFGHIJKLM");
    EXPECT_EQ(by_hand.cribs().front().word, u"ÉTÉ");
    EXPECT_EQ(by_hand.save_text(), saved_file_now);
    Session first_version;
    ASSERT_EQ(first_version.open_text(saved_file), std::nullopt);
    EXPECT_EQ(first_version.side(), 4);
    EXPECT_EQ(first_version.locked_groups(), (std::vector<int>{0, 1}));
    // The first version has no line for the centre. Opened, such a file takes the rule that the
    // centre is read first, and it is saved with that line added and its size of 2 written as side
    // 4.
    EXPECT_EQ(first_version.save_text(), saved_file_now);

    // So does an empty session.
    Session empty;
    Session reopened;
    ASSERT_FALSE(reopened.open_text(empty.save_text()));
    EXPECT_EQ(reopened.save_text(), empty.save_text());
    EXPECT_FALSE(reopened.has_cryptogram());
}

// `saved_file` with each É written as E and a combining acute (U+0301), as NFD writes it.
std::string decomposed(std::string text) {
    // In UTF-8 the composed letter has two bytes and its replacement three, hence the 2 in the
    // call. The search starts again from the beginning each time and still ends, because the
    // replacement does not contain the letter searched for.
    for (std::size_t at; (at = text.find("\u00C9")) != std::string::npos;)
        text.replace(at, 2, "E\u0301");
    return text;
}

TEST(SessionFile, SeparateMarksAndAByteOrderMarkOpenAsTheComposedText) {
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"separate marks", decomposed(saved_file)},
        {"byte-order mark", mark + saved_file},
        {"both", mark + decomposed(saved_file)},
    };
    // This guards the test itself: if nothing had been decomposed, the first and third cases would
    // only repeat the plain file.
    ASSERT_NE(cases[0].file, saved_file);
    for (const Case& c : cases) {
        Session opened;
        ASSERT_FALSE(opened.open_text(c.file)) << c.name;
        // Three letters with separate marks would be five characters and make the cryptogram 18
        // long, which fits no board. Composing comes before counting, so sixteen remain.
        EXPECT_EQ(opened.cryptogram(), u"\u00C9T\u00C9ABCDEFGHIJKLM") << c.name;
        EXPECT_EQ(opened.cribs().front().word, u"\u00C9T\u00C9") << c.name;
        EXPECT_EQ(opened.save_text(), saved_file_now) << c.name;
    }
    // A second mark is a character of the first line, which then names no format.
    Session twice;
    EXPECT_EQ(twice.open_text(mark + mark + saved_file),
              "Line 1: this is not a grille workbench file, which begins with "
              "'velmar-grille-workbench 2'.");
}

TEST(TextFile, IsUtf8OrMarkedUtf16InNfc) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::u16string> text;
        std::string fault;  // a part of why it is no text, when it is none
    };
    using namespace std::string_literals;
    // Texts with zero bytes need the s suffix, since a plain literal would be cut at the first
    // zero when it becomes a string. The literals are split after a byte-order mark because a hex
    // escape takes in all hex digits that follow, and A, B, C and E are such digits.
    const Case cases[] = {
        {"plain", "ABC", u"ABC", ""},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "ABC",
         u"ABC", ""},
        {"byte-order mark alone", "\xEF\xBB\xBF", u"", ""},
        {"second mark kept",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "A",
         u"\uFEFFA", ""},
        {"separate marks composed", "E\xCC\x81T\xC3\xA9", u"\u00C9T\u00E9", ""},
        {"marks reordered", "a\xCC\x82\xCC\xA3", u"\u1EAD", ""},
        {"UTF-16 little endian",
         "\xFF\xFE"
         "A\0\xE9\0"s,
         u"A\u00E9", ""},
        {"UTF-16 big endian",
         "\xFE\xFF"
         "\0A\0\xE9"s,
         u"A\u00E9", ""},
        {"UTF-16 mark alone", "\xFF\xFE", u"", ""},
        {"UTF-16 separate marks composed",
         "\xFF\xFE"
         "E\0\x01\x03"s,
         u"\u00C9", ""},
        {"UTF-16 surrogate pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, u"\U0001F600", ""},
        {"not UTF-8", "AB\xFF", std::nullopt, "is not UTF-8 text: byte 3"},
        {"not UTF-8 after a mark", "\xEF\xBB\xBF\xC3", std::nullopt, "is not UTF-8 text: byte 4"},
        {"UTF-16 without a mark", "A\0B\0C\0"s, std::nullopt,
         "looks like UTF-16 without a byte-order mark"},
        {"UTF-16 big endian without a mark", "\0A\0B"s, std::nullopt,
         "looks like UTF-16 without a byte-order mark"},
        {"UTF-16 cut",
         "\xFF\xFE"
         "A\0B"s,
         std::nullopt, "odd number of bytes"},
        {"UTF-16 half a pair",
         "\xFF\xFE"
         "A\0\x3D\xD8"s,
         std::nullopt, "character 2 is half of a pair"},
    };
    for (const Case& c : cases) {
        // Two functions are checked on the same bytes: one gives the text or nothing, the other
        // gives the text or the reason why there is none.
        EXPECT_EQ(text_file_text(c.bytes), c.text) << c.name;
        const auto decoded = decode_text_file(c.bytes);
        // The rest concerns the reason alone, so a case with a text ends here. An empty string
        // counts as a text: a mark with nothing after it is an empty file, not a fault.
        if (c.text) continue;
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.name;
        // Only a part of the reason is compared. Bytes and characters are counted from 1 in it,
        // and the bytes include the mark: the lone C3 after a mark of three bytes is byte 4.
        EXPECT_NE(std::get<std::string>(decoded).find(c.fault), std::string::npos)
            << c.name << ": " << std::get<std::string>(decoded);
    }
}

// `saved_file` with line `line` (from 1) replaced, or removed when `by` is empty.
std::string with_line(std::size_t line, const std::string& by) {
    // The replacement is given without its newline, which is added here. with_line(7, "") leaves
    // the language line out altogether, so the lines after it move up by one.
    std::string text;
    std::size_t number = 1;
    for (std::size_t begin = 0; begin < saved_file.size(); ++number) {
        // The end lies just past the newline, so a copied line keeps its own. This needs the last
        // line of saved_file to end in a newline too: without one, find would give npos, adding 1
        // would wrap to 0 and the loop would start over without end.
        const std::size_t end = saved_file.find('\n', begin) + 1;
        text +=
            number == line ? (by.empty() ? "" : by + "\n") : saved_file.substr(begin, end - begin);
        begin = end;
    }
    return text;
}

// The cases change one line each of the eleven in saved_file, and the number in the message is
// that of the changed line. A field left out has no line to name, so that message speaks of the
// file instead.
TEST(SessionFile, AMalformedFileIsRefusedByLineAndChangesNothing) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "",
         "Line 1: this is not a grille workbench file, which begins with "
         "'velmar-grille-workbench 2'."},
        {"other magic", with_line(1, "grille 1"),
         "Line 1: this is not a grille workbench file, which begins with "
         "'velmar-grille-workbench 2'."},
        {"later version", with_line(1, "velmar-grille-workbench 3"),
         "Line 1: the file is of version '3' of the workbench's format; this program reads "
         "versions 1 and 2."},
        {"unknown field", with_line(8, "keys: 1000010010100000"),
         "Line 8: 'keys' is not a part of a workbench file."},
        {"no colon", with_line(3, "size 2"), "Line 3: 'size 2' is not a 'name: value' line."},
        {"missing field", with_line(7, ""), "The file has no 'language' line."},
        {"field twice", with_line(10, "size: 2"),
         "Line 10: a second 'size' line (the first is line 3)."},
        {"bad UTF-8",
         with_line(2,
                   "cryptogram: \xC3"
                   "ABCDEFGHIJKLMNOP"),
         "Line 2: the cryptogram is not well-formed UTF-8."},
        {"no letters", with_line(2, "cryptogram: 1234567890123456"),
         "Line 2: the cryptogram holds no letters."},
        {"size that does not fit", with_line(3, "size: 3"),
         "Line 3: a board of size 3 does not take the cryptogram's 16 characters in whole "
         "blocks; the size that does is 2."},
        {"size not a number", with_line(3, "size: two"),
         "Line 3: the size must be a whole number."},
        {"turn", with_line(4, "turn: left"), "Line 4: the turn is clockwise or counterclockwise."},
        {"start", with_line(5, "start: 4"), "Line 5: the start is 0, 1, 2 or 3."},
        {"reverse", with_line(6, "reverse: true"), "Line 6: reverse is yes or no."},
        {"language", with_line(7, "language: xx"),
         "Line 7: 'xx' is the code of no built-in language (auto tells it from the letters)."},
        {"language without the letters", with_line(7, "language: ru"),
         "Line 7: the cryptogram holds no letters of the language 'ru'."},
        {"key of another size", with_line(8, "key: " + std::string(36, '0')),
         "Line 8: the key has 36 characters; a board of size 2 takes 16."},
        {"key not bits", with_line(8, "key: 1000010010100002"),
         "Line 8: the key holds '2' at character 16; a key holds only 0 and 1."},
        {"lock on a hole the key lacks", with_line(9, "locks: 0:0 1:2"),
         "Line 9: the lock 1:2 keeps a hole the key does not have alone in the group "
         "(1,2) (2,4) (4,3) (3,1)."},
        {"lock outside the board", with_line(9, "locks: 4:0"),
         "Line 9: the lock 4:0 names group 4 of a board of 4 groups."},
        {"lock twice", with_line(9, "locks: 0:0 0:0"), "Line 9: group 0 is locked twice."},
        {"lock malformed", with_line(9, "locks: 0-0"),
         "Line 9: '0-0' is not a lock, which is written group:member (member 0 to 3)."},
        {"crib outside", with_line(11, "crib: 15 CD"),
         "Line 11: the crib lies outside the text of 16 characters."},
        {"crib without word", with_line(11, "crib: 5"),
         "Line 11: a crib is written as its position and its word."},
        {"crib no grille of the board reads", with_line(11, "crib: 5 ZZ"),
         "Line 11: no grille of this board reads the crib 'ZZ' at position 5."},
    };
    for (const auto& c : cases) {
        Session session;
        // The session holds other work, with 100 letters where the files have 16. Anything taken
        // over from a file before its fault was found would show in the saved text.
        ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
        ASSERT_FALSE(session.make_hole(1));
        const std::string before = session.save_text();
        EXPECT_EQ(session.open_text(c.text), c.message) << c.name;
        EXPECT_EQ(session.save_text(), before) << c.name;
        // A file that opens clears the history and the modified state, so both must still be as
        // they were after a refusal.
        EXPECT_TRUE(session.can_undo()) << c.name;
        EXPECT_TRUE(session.modified()) << c.name;
    }
}

// The session remembers which state of the history was saved. Leaving that state by a change, an
// undo or a redo makes the work modified, and coming back to it by undo or redo makes it
// unmodified again.
TEST(SessionFile, ModifiedFollowsChangesSavesAndUndo) {
    Session session;
    EXPECT_FALSE(session.modified());
    ASSERT_FALSE(session.set_cryptogram(padded(5, 1)));
    EXPECT_TRUE(session.modified());
    session.mark_saved();
    EXPECT_FALSE(session.modified());
    ASSERT_FALSE(session.make_hole(5));
    EXPECT_TRUE(session.modified());
    session.undo();
    EXPECT_FALSE(session.modified());
    session.redo();
    EXPECT_TRUE(session.modified());
    // The mark now lies on the state after the hole. The same undo that led back to the saved
    // state above therefore leads away from it here, and the redo returns to it.
    session.mark_saved();
    session.undo();
    EXPECT_TRUE(session.modified());
    session.redo();
    EXPECT_FALSE(session.modified());
    // A change that makes the saved state again is still a change.
    ASSERT_FALSE(session.make_hole(session.group(session.group_of(5)).cells[2]));
    ASSERT_FALSE(session.make_hole(5));
    EXPECT_TRUE(session.modified());
    ASSERT_FALSE(session.open_text(session.save_text()));
    EXPECT_FALSE(session.modified());
}

// The callback a crack is started with, and a wait for it.
struct Finished {
    // A std::function must be copyable and a std::promise can only be moved, so the promise is
    // held by a shared pointer. The callback keeps its own share, and the promise lives on even if
    // this object is gone when the crack reports.
    std::shared_ptr<std::promise<void>> promise = std::make_shared<std::promise<void>>();
    // The future is taken from the promise when the object is made, so promise has to be declared
    // before it. Members are initialised in the order of their declaration.
    std::future<void> future = promise->get_future();
    std::function<void()> callback() {
        // A promise can be fulfilled only once, and a second call would throw. Each crack
        // therefore needs a Finished of its own.
        return [promise = promise] { promise->set_value(); };
    }
    void wait() { future.wait(); }
};

// The key is given read from a start other than 0, so that the search's frame differs from
// the session's; with `automatic` the session's turn may be the wrong one.
struct CrackCase {
    const char* name;
    // The first convention is the one the cryptogram was written under, the second the one the
    // session is given. They differ only in the automatic cases, where the search must find the
    // other turn.
    Convention encrypted;
    Convention session;
    bool automatic = false;
    // With locks, four true holes are fixed on the board before the crack, which also ties the
    // result to the key as it was given and not to a turned copy of it.
    bool locks = true;
};

void PrintTo(const CrackCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture holds nothing; it exists so that the one test below can be run for each CrackCase.
class SessionCrack : public testing::TestWithParam<CrackCase> {};

TEST_P(SessionCrack, ItsReadingsKeepTheLocksAndTheBestBecomesTheGrille) {
    const CrackCase& c = GetParam();
    const Encrypted e = encrypted(c.encrypted, 21);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(e.cryptogram));
    session.set_convention(c.session);
    const std::vector<int> truth = members_of(e.key);
    const std::vector<int> locked = c.locks ? std::vector<int>{0, 6, 12, 18} : std::vector<int>{};
    // The holes are taken from the true key, so the locks are right whatever turn the session is
    // set to. The hole has to be made before the lock, which needs one hole in its group.
    for (const int g : locked) {
        ASSERT_FALSE(session.make_hole(
            session.group(g).cells[static_cast<std::size_t>(truth[static_cast<std::size_t>(g)])]));
        ASSERT_FALSE(session.lock(g));
    }
    // The board as it stands, with the locked holes or none, is kept as the state that the last
    // undo must reach.
    const Grille before = session.grille();

    // One thread and a fixed seed make the search repeatable, and the limit on restarts keeps it
    // short.
    CrackSettings settings;
    settings.language = solver::Language::english;
    settings.limits.threads = 1;
    settings.limits.seed = 5;
    settings.limits.max_restarts = 6;
    settings.automatic = c.automatic;
    Finished finished;
    ASSERT_FALSE(session.start_crack(settings, finished.callback()));
    // The callback comes when the search is done, but the session takes the result only in
    // finish_crack. Between the two, poll_crack can be checked on a finished search that has not
    // been applied.
    finished.wait();
    // The live state, turned to the session's frame as the readings are.
    const CrackLive live = session.poll_crack(1.0);
    EXPECT_FALSE(live.running);
    ASSERT_TRUE(live.found);
    EXPECT_EQ(live.text, analysis::decrypt(live.grille, live.convention, e.cryptogram));
    for (const int g : locked)
        EXPECT_EQ(members_of(live.grille)[static_cast<std::size_t>(g)],
                  truth[static_cast<std::size_t>(g)])
            << "group " << g;
    EXPECT_EQ(session.crack_history().size(), 1U);
    // This applies the best reading to the board and makes the report and the readings available.
    // The history of the crack already has its entry from the poll, and finishing adds no second
    // one.
    ASSERT_TRUE(session.finish_crack());
    EXPECT_EQ(session.crack_history().size(), 1U);
    EXPECT_FALSE(session.cracking());

    ASSERT_EQ(session.readings().size(), session.report()->alternatives.size());
    // At least four readings are needed for the checks to mean something, and the third of them is
    // taken further down.
    ASSERT_GE(session.readings().size(), 4U);
    double shares = 0;
    for (const GrilleReading& reading : session.readings()) {
        // A reading carries its own key and convention. Its text must follow from those two, and
        // not from what the board holds at the moment.
        EXPECT_EQ(reading.text, analysis::decrypt(reading.key, reading.convention, e.cryptogram));
        const std::vector<int> members = members_of(reading.key);
        for (const int g : session.locked_groups())
            EXPECT_EQ(members[static_cast<std::size_t>(g)], truth[static_cast<std::size_t>(g)])
                << "group " << g;
        shares += reading.share;
    }
    EXPECT_NEAR(shares, 1.0, 1e-9);
    // The share of the first reading is the confidence worked out from the alternatives, and the
    // report gives the same number. The comparison is exact, so both must come from the same
    // calculation.
    EXPECT_EQ(session.readings().front().share,
              solver::confidence_of(session.report()->alternatives));
    EXPECT_EQ(session.readings().front().share, session.report()->reading_share);
    const GrilleReading best = session.readings().front();
    EXPECT_EQ(session.grille(), best.key);
    EXPECT_EQ(session.convention(), best.convention);
    // The full text is compared, the 16 drawn letters at its end included. Those are no English,
    // so matching them shows that the whole grille is right and not just most of it.
    EXPECT_EQ(session.text(), padded(5, 21));
    EXPECT_EQ(session.locked_groups(), locked);
    // The locks hold the key in the session's frame, so the grille found is the true key.
    if (c.locks) {
        // Without locks, a grille turned once and read from start 0 gives the same text as the key
        // read from start 1. The key and its convention can then be expected only when locks fix
        // the frame, and the unlocked case is judged by its text.
        EXPECT_EQ(best.key, e.key);
        EXPECT_EQ(best.convention, e.convention);
    }

    session.take_reading(2);
    EXPECT_EQ(session.grille(), session.readings()[2].key);
    EXPECT_EQ(session.convention(), session.readings()[2].convention);
    // Taking a reading is a step of its own, so this undo goes back to the reading the crack
    // chose, and the next one to the board before the crack.
    session.undo();
    EXPECT_EQ(session.grille(), best.key);
    session.undo();
    EXPECT_EQ(session.grille(), before);
    EXPECT_EQ(session.convention(), c.session);
}

// The function at the end makes the name of each case the ending of its test's name, so the names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Conventions, SessionCrack,
                         testing::Values(CrackCase{"clockwise_from_1",
                                                   {analysis::Turn::clockwise, 1, false},
                                                   {analysis::Turn::clockwise, 1, false}},
                                         CrackCase{"counterclockwise_from_3_reversed",
                                                   {analysis::Turn::counterclockwise, 3, true},
                                                   {analysis::Turn::counterclockwise, 3, true}},
                                         // A locked search reads the other turn
                                         // from start 0 only: the session's start
                                         // there when it is 0 or 2.
                                         CrackCase{"automatic_the_other_turn",
                                                   {analysis::Turn::clockwise, 2, false},
                                                   {analysis::Turn::counterclockwise, 2, false},
                                                   true},
                                         CrackCase{"automatic_the_other_turn_unlocked",
                                                   {analysis::Turn::clockwise, 1, false},
                                                   {analysis::Turn::counterclockwise, 1, false},
                                                   true,
                                                   false}),
                         [](const auto& row) { return std::string(row.param.name); });

// What a finished crack does with a grille the board holds: it takes its best reading over
// the board's own only when that reads better, scored as the readings are, and is sure. The
// cryptogram is spaced English at N = 5 (encrypt --size 5 --seed); one restart in English
// finds its grille unconfirmed, a whole search confirms it, and one restart in German from
// seed 1 finds a grille that reads worse in German than the true one.
const std::u16string spaced_cryptogram =
    u"thjhpe_r_ovzerert_q0iA_thuiveckrw__beaj_lb4anzmkzrkeoy_wzduz6on5_figo2ix_844el_jn87egnu3a2"
    u"nmrxp_9tsr";
// This is the grille that reads the cryptogram above, in the bits notation: a character for each
// of the 100 cells, row by row.
const std::u16string spaced_key =
    u"100100000000001001100000011001100100000001000000010010010000001011001001100000010000001000"
    u"0100100010";

struct HoldCase {
    const char* name;
    // The board before the crack has only two locked holes, the key that reads the cryptogram, or
    // a full grille that has nothing to do with it.
    enum class Board { locks_only, true_key, other_key } board;
    solver::Language language;
    std::uint64_t seed;
    std::uint64_t max_restarts;
    bool unsure;       // the report's confidence is below the bar
    bool reads_worse;  // the board's grille scores better than the crack's best reading
    // When this is true, finish_crack leaves the board alone and crack_hold says why. When it is
    // false, the best reading has become the grille.
    bool held;
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionCrackHold : public testing::TestWithParam<HoldCase> {};

TEST_P(SessionCrackHold, AGrilleOfTheBoardsOwnIsReplacedOnlyByABetterSureReading) {
    const HoldCase& c = GetParam();
    Session session;
    ASSERT_FALSE(session.set_cryptogram(spaced_cryptogram));
    switch (c.board) {
        case HoldCase::Board::locks_only:
            // The true key is entered so that the two locks sit on true holes. Clearing then
            // removes the other holes and leaves a board of locks alone.
            ASSERT_TRUE(session.enter_key(spaced_key).applied);
            ASSERT_FALSE(session.lock(0));
            ASSERT_FALSE(session.lock(6));
            session.clear_holes();
            break;
        case HoldCase::Board::true_key:
            ASSERT_TRUE(session.enter_key(spaced_key).applied);
            break;
        case HoldCase::Board::other_key:
            ASSERT_TRUE(session.enter_key(bits_of(grille_of(5, 99))).applied);
            break;
    }
    const std::string before = session.save_text();
    CrackSettings settings;
    settings.language = c.language;
    settings.limits.threads = 1;
    settings.limits.seed = c.seed;
    // The rows with 1 stop the search after one restart, which leaves its result unsure. The row
    // with 0 lets the whole search run.
    settings.limits.max_restarts = c.max_restarts;
    Finished finished;
    ASSERT_FALSE(session.start_crack(settings, finished.callback()));
    finished.wait();
    ASSERT_TRUE(session.finish_crack());
    ASSERT_FALSE(session.readings().empty());
    const GrilleReading best = session.readings().front();
    // The report's confidence is checked whether the reading is held or not, because an unsure
    // reading is still taken when the board has only locks.
    EXPECT_EQ(session.report()->confidence < solver::confident_enough, c.unsure);
    if (!c.held) {
        EXPECT_FALSE(session.crack_hold().has_value());
        EXPECT_EQ(session.grille(), best.key);
        return;
    }
    // finish_crack has returned true above even though the board is unchanged: the crack is
    // finished and its readings are there, only the replacement has been held back.
    ASSERT_TRUE(session.crack_hold().has_value());
    EXPECT_EQ(session.crack_hold()->unsure, c.unsure);
    // The board's score is given only when it is the better one, so its absence means that the
    // reading was held for being unsure alone.
    EXPECT_EQ(session.crack_hold()->board_score.has_value(), c.reads_worse);
    if (c.reads_worse) {
        EXPECT_GT(*session.crack_hold()->board_score, session.report()->score);
    }
    // Held, the board and its history are as they were, and the reading can still be taken.
    EXPECT_EQ(session.save_text(), before);
    // Taking the reading by hand overrides the hold. It is an ordinary step, and one undo brings
    // the former work back exactly.
    session.take_reading(0);
    EXPECT_EQ(session.grille(), best.key);
    session.undo();
    EXPECT_EQ(session.save_text(), before);
}

// After the language each row gives the seed, the restarts, and then whether the reading is
// unsure, reads worse and is held. The second and third rows separate the two reasons: with the
// true key both apply, with the other grille only the doubt does.
INSTANTIATE_TEST_SUITE_P(
    Boards, SessionCrackHold,
    testing::Values(
        // Locked holes are kept by the crack, so a board of them alone has nothing to lose.
        HoldCase{"locks_only_an_unsure_reading", HoldCase::Board::locks_only,
                 solver::Language::english, 0, 1, true, false, false},
        HoldCase{"true_key_a_worse_reading", HoldCase::Board::true_key, solver::Language::german, 1,
                 1, true, true, true},
        HoldCase{"other_key_an_unsure_reading", HoldCase::Board::other_key,
                 solver::Language::english, 0, 1, true, false, true},
        HoldCase{"other_key_a_sure_better_reading", HoldCase::Board::other_key,
                 solver::Language::english, 0, 0, false, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// The refusal comes back from start_crack itself, and no crack is running after it, so there is
// nothing for finish_crack to finish and it answers false.
TEST(SessionCrackInput, RefusedWithoutACryptogram) {
    Session session;
    Finished finished;
    EXPECT_EQ(session.start_crack({}, finished.callback()), "There is no cryptogram to crack.");
    EXPECT_FALSE(session.finish_crack());
}

TEST(SessionReading, TheTextEndsWhereTheMessageEnds) {
    const Encrypted e = encrypted({analysis::Turn::counterclockwise, 3, true}, 22);
    Session session;
    ASSERT_FALSE(session.set_cryptogram(e.cryptogram));
    session.set_convention(e.convention);
    ASSERT_FALSE(session.set_language(solver::Language::english));
    // Without a hole on the board there is no text to judge, so the session gives no length
    // instead of 0.
    EXPECT_EQ(session.text_length(), std::nullopt);
    ASSERT_TRUE(session.enter_key(bits_of(e.key)).applied);
    // The whole text has 100 letters, but the message ends after 84 and the other 16 are drawn
    // padding. The count is that of the message, under a reversed convention as well, since the
    // text is judged in its final order.
    EXPECT_EQ(session.text_length(), static_cast<int>(message.size()));
}

}  // namespace
}  // namespace velmar::workbench
