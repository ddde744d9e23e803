/*
 * Checks how build_grille numbers, draws and opens the cells of a board 2N cells wide and high,
 * and how read_key_from_board turns a board into ones and zeros. The builder tests pass in
 * recording controls and a seeded or scripted random source, then look at the finished board, the
 * drawn numbers or the recorded events. Positions are column first, row second, and an empty cell
 * counts as a hole. Some expectations are written out in full, others follow from N and the speed,
 * so they depend on the order of the builder's steps.
 */
#include "engine/grille.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/engine/recording_controls.h"

namespace velmar {
namespace {

using testing::Event;
using testing::RecordingControls;
using Holes = std::set<std::pair<int, int>>;

// A cell is a hole when its text is empty. Masked cells and cells still showing a number are both
// left out, so the result describes a grille only once the build has finished.
Holes holes_of(const Board& board) {
    Holes holes;
    for (int r = 0; r < board.row_count(); ++r)
        for (int c = 0; c < board.column_count(); ++c)
            if (board.cell(c, r).empty()) holes.insert({c, r});
    return holes;
}

// Turns the holes a quarter clockwise. With side 4, (0, 0) goes to (3, 0), then (3, 3), then (0,
// 3) and back to (0, 0), so four calls restore the first set.
Holes turned(const Holes& holes, int side) {
    Holes result;
    for (auto [c, r] : holes)
        result.insert({side - 1 - r, c});
    return result;
}

// The numbered board as it stands at the first quadrant highlight.
std::vector<std::vector<std::u16string>> numbered_board(int n) {
    RecordingControls controls(n);
    Mt19937Random random(1);
    ChosenNumbers chosen{};
    std::vector<std::vector<std::u16string>> rows;
    // The finished board holds no numbers, so they have to be copied while the build is running.
    // The rows.empty() test keeps the first match only, and returning true lets the build go on to
    // its end.
    controls.on_wait = [&](RecordingControls& c) {
        if (rows.empty() && c.selection() == quadrant_rect(1, n)) {
            const Board& board = c.table_block();
            for (int r = 0; r < board.row_count(); ++r) {
                rows.emplace_back();
                for (int col = 0; col < board.column_count(); ++col)
                    rows.back().push_back(board.cell(col, r));
            }
        }
        return true;
    };
    EXPECT_TRUE(build_grille(controls, random, chosen));
    return rows;
}

// Going clockwise from the top left, each quadrant is the one before it turned a quarter. The 1 at
// (0, 0) recurs at (3, 0), (3, 3) and (0, 3): equal numbers mark the cells that one hole reaches
// over the four turns.
TEST(Grille, NumberedBoardOfSizeTwo) {
    EXPECT_EQ(numbered_board(2),
              (std::vector<std::vector<std::u16string>>{{u"1", u"2", u"3", u"1"},
                                                        {u"3", u"4", u"4", u"2"},
                                                        {u"2", u"4", u"4", u"3"},
                                                        {u"1", u"3", u"2", u"1"}}));
}

// An odd N, followed off the corner: the 2 at (1, 0) goes to (5, 1), (4, 5) and (0, 4).
TEST(Grille, NumberedBoardOfSizeThree) {
    EXPECT_EQ(numbered_board(3),
              (std::vector<std::vector<std::u16string>>{{u"1", u"2", u"3", u"7", u"4", u"1"},
                                                        {u"4", u"5", u"6", u"8", u"5", u"2"},
                                                        {u"7", u"8", u"9", u"9", u"6", u"3"},
                                                        {u"3", u"6", u"9", u"9", u"8", u"7"},
                                                        {u"2", u"5", u"8", u"6", u"5", u"4"},
                                                        {u"1", u"4", u"7", u"3", u"2", u"1"}}));
}

// The first three quadrants each get n * n / 4 holes rounded down, and the fourth takes what is
// left. For N = 3 that is 2, 2, 2 and 3, together 9; for N = 15 it is 56 three times and 57,
// together 225.
TEST(Grille, HolesPerQuadrant) {
    struct Case {
        int n, first_three, fourth;
    };
    for (auto [n, first_three, fourth] :
         {Case{2, 1, 1}, Case{3, 2, 3}, Case{4, 4, 4}, Case{5, 6, 7}, Case{15, 56, 57}}) {
        SCOPED_TRACE("N = " + std::to_string(n));
        RecordingControls controls(n);
        Mt19937Random random(static_cast<std::uint64_t>(n));
        ChosenNumbers chosen{};
        ASSERT_TRUE(build_grille(controls, random, chosen));
        const Holes holes = holes_of(controls.table_block());
        for (int q = 1; q <= 4; ++q) {
            const CellRect area = quadrant_rect(q, n);
            // The rectangle's right and bottom edges belong to the quadrant, hence the <= on both
            // sides.
            const auto in_quadrant = std::count_if(holes.begin(), holes.end(), [&](auto hole) {
                return hole.first >= area.left && hole.first <= area.right &&
                       hole.second >= area.top && hole.second <= area.bottom;
            });
            EXPECT_EQ(in_quadrant, q < 4 ? first_three : fourth) << "quadrant " << q;
        }
        // The draws in order: quadrants ascending, every number once, the rest cleared.
        std::set<int> numbers;
        // For N = 3 the entries 0 to 5 belong to quadrants 1, 1, 2, 2, 3, 3 by the division, and
        // entries 6 to 8 to quadrant 4.
        for (int j = 0; j < n * n; ++j) {
            const auto& entry = chosen[static_cast<std::size_t>(j)];
            numbers.insert(entry.number);
            EXPECT_EQ(entry.quadrant, j < 3 * first_three ? j / first_three + 1 : 4);
        }
        // Size n * n with smallest 1 and largest n * n leaves no room for a gap or a repeat: the
        // draws are a permutation of 1 to n * n.
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(n * n));
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), n * n);
        for (std::size_t j = static_cast<std::size_t>(n * n); j < chosen.size(); ++j)
            EXPECT_EQ(chosen[j], ChosenNumber{});
    }
}

// The property that makes the grille usable: over four quarter turns the holes visit each cell
// exactly once. The factor 31 exceeds the largest N, so no two of the runs share a generator seed.
TEST(Grille, FourPositionsCoverTheBoardOnceForEverySizeAndManySeeds) {
    for (int n = 2; n <= 15; ++n) {
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE("N = " + std::to_string(n) + ", seed " + std::to_string(seed));
            RecordingControls controls(n);
            Mt19937Random random(seed * 31 + static_cast<std::uint64_t>(n));
            ChosenNumbers chosen{};
            ASSERT_TRUE(build_grille(controls, random, chosen));
            const Board& board = controls.table_block();
            const int side = 2 * n;
            ASSERT_EQ(board.column_count(), side);
            ASSERT_EQ(board.row_count(), side);
            Holes position = holes_of(board);
            // This count turns full coverage into coverage without overlap. Four positions of n *
            // n holes can fill the side * side cells only if no cell comes up twice; for N = 15
            // that is 4 * 225 = 900 = 30 * 30.
            ASSERT_EQ(position.size(), static_cast<std::size_t>(n * n));
            // No number may survive the build, since a leftover one would be neither a hole nor a
            // mask.
            for (int r = 0; r < side; ++r)
                for (int c = 0; c < side; ++c)
                    ASSERT_TRUE(board.cell(c, r).empty() || is_masked(board.cell(c, r)));
            Holes covered;
            for (int turn = 0; turn < 4; ++turn) {
                covered.insert(position.begin(), position.end());
                position = turned(position, side);
            }
            ASSERT_EQ(covered.size(), static_cast<std::size_t>(side * side));
        }
    }
}

TEST(Grille, KeyIsOneForEveryUncoveredCell) {
    Board board(4, 4);
    EXPECT_EQ(read_key_from_board(board), std::u16string(16, u'1'));
    testing::fill_board(board, {u"#.##", u"##a#", u"####", u"###\u2588"});
    EXPECT_EQ(read_key_from_board(board),
              u"0100"
              u"0010"
              u"0000"
              u"0001");
    testing::fill_board(board, {u"####", u"####", u"####", u"####"});
    EXPECT_EQ(read_key_from_board(board), std::u16string(16, u'0'));
}

// Pins the order and the length of the animation. The delay unit d is 100 minus the speed, so 7
// and 60 here.
TEST(Grille, ConstructionSchedule) {
    for (int n : {2, 5}) {
        for (int speed : {93, 40}) {
            SCOPED_TRACE("N = " + std::to_string(n) + ", S = " + std::to_string(speed));
            RecordingControls controls(n, speed);
            // The controls record a text write only when it changes the field. Both fields need
            // old text, or emptying them would leave no event to check; the events of this setup
            // are then cleared.
            controls.set_text(Field::key, u"old key");
            controls.set_text(Field::cryptogram, u"old cryptogram");
            controls.clear_events();
            Mt19937Random random(7);
            ChosenNumbers chosen{};
            ASSERT_TRUE(build_grille(controls, random, chosen));
            const int d = 100 - speed;
            const int cells = n * n;
            // 5 * cells steps of 5d, four highlights of 15d and a pause of 20d add up to d * (25 *
            // cells + 80). For N = 2 at speed 93 that is 7 * 180 = 1260.
            EXPECT_EQ(controls.total_delay(), static_cast<long long>(d) * (25 * cells + 80));

            // Numbering, copies, highlights, marking: each a select-repaint-wait.
            const auto steps = controls.steps();
            ASSERT_EQ(steps.size(), static_cast<std::size_t>(5 * cells + 4));
            // The highlights sit between the copies and the marking: for N = 2 they are steps 16
            // to 19 of 24.
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const bool highlight =
                    i >= std::size_t(4 * cells) && i < std::size_t(4 * cells + 4);
                EXPECT_EQ(steps[i].delay, (highlight ? 15 : 5) * d) << "step " << i;
            }
            EXPECT_EQ(steps[0].area, single_cell(0, 0));
            EXPECT_EQ(steps[static_cast<std::size_t>(cells)].area, single_cell(n, 0));
            for (int q = 1; q <= 4; ++q)
                EXPECT_EQ(steps[static_cast<std::size_t>(4 * cells + q - 1)].area,
                          quadrant_rect(q, n));
            // The pause after the marking: a wait with no selection and no repaint.
            EXPECT_EQ(controls.bare_waits(), std::vector<int>{20 * d});
            // The pause closes the build, with no event after it.
            EXPECT_EQ(controls.events.back().kind, Event::Kind::wait);

            // The cryptogram field is emptied before the key field, both before any step.
            const auto writes = controls.events_of(Event::Kind::set_text);
            ASSERT_EQ(writes.size(), 2u);
            EXPECT_EQ(writes[0].field, Field::cryptogram);
            EXPECT_EQ(writes[1].field, Field::key);
            EXPECT_TRUE(writes[0].text.empty() && writes[1].text.empty());
            EXPECT_EQ(controls.events[0].kind, Event::Kind::set_text);
        }
    }
}

TEST(Grille, MarkingSelectsEachMaskedCellInTheOrderOfTheDraw) {
    // With N = 2 each quadrant has one hole, and a scripted value v stands for the number v + 1.
    RecordingControls controls(2);
    // Quadrant 1 draws 4, quadrant 2 draws 3, quadrant 3 draws 1, quadrant 4 draws 2.
    testing::ScriptedRandom random({3, 2, 0, 1});
    ChosenNumbers chosen{};
    ASSERT_TRUE(build_grille(controls, random, chosen));
    EXPECT_TRUE(random.used_up());
    const auto steps = controls.steps();
    std::vector<CellRect> marked;
    // Marking takes one step for each drawn number and comes last, so the final n * n = 4 steps
    // are the marks. Their cells are the four ones of the key below.
    for (auto it = steps.end() - 4; it != steps.end(); ++it)
        marked.push_back(it->area);
    EXPECT_EQ(marked, (std::vector<CellRect>{single_cell(1, 1), single_cell(2, 0),
                                             single_cell(3, 3), single_cell(0, 2)}));
    EXPECT_EQ(read_key_from_board(controls.table_block()),
              u"0010"
              u"0100"
              u"1000"
              u"0001");
}

// A number may be used once on the whole board, not once per quadrant, because equal numbers are
// the same hole after a turn. Here 0 gives 1; two more zeros are refused before 1 gives 2; another
// 1 is refused before 2 gives 3; and 3 gives 4. Seven draws yield four numbers.
TEST(Grille, RepeatedNumbersAreDrawnAgain) {
    RecordingControls controls(2);
    testing::ScriptedRandom random({0, 0, 0, 1, 1, 2, 3});
    ChosenNumbers chosen{};
    ASSERT_TRUE(build_grille(controls, random, chosen));
    EXPECT_TRUE(random.used_up());
    EXPECT_EQ(chosen[0], (ChosenNumber{1, 1}));
    EXPECT_EQ(chosen[1], (ChosenNumber{2, 2}));
    EXPECT_EQ(chosen[2], (ChosenNumber{3, 3}));
    EXPECT_EQ(chosen[3], (ChosenNumber{4, 4}));
}

// Speed 100 makes the delay unit 0, yet wait is still called, so a hook can still stop the run at
// each step.
TEST(Grille, FullSpeedWaitsNothingButStillRepaintsEveryStep) {
    RecordingControls controls(3, 100);
    Mt19937Random random(3);
    ChosenNumbers chosen{};
    ASSERT_TRUE(build_grille(controls, random, chosen));
    EXPECT_EQ(controls.total_delay(), 0);
    EXPECT_EQ(controls.steps().size(), static_cast<std::size_t>(5 * 9 + 4));
    // Equal counts mean that no repaint happens outside a select-repaint-wait step.
    EXPECT_EQ(controls.events_of(Event::Kind::repaint).size(), controls.steps().size());
}

}  // namespace
}  // namespace velmar
