/*
 * Runs decrypt_cryptogram on recorded controls and checks both the text it produces and the steps
 * it takes to get there. A run derives the size N from the key's length, draws the mask in 4N²
 * steps, then reads the cryptogram through the holes in four passes, with a quarter turn between
 * them. Each letter read is one more step, so the list of steps holds the mask first and the
 * letters after it. The tests rely on that split, and on cells being numbered from 1 along the
 * rows.
 */
#include "engine/decryption.h"

#include <gtest/gtest.h>

#include "tests/engine/recording_controls.h"

namespace velmar {
namespace {

using testing::Event;
using testing::RecordingControls;

// Holes are counted from 1 and must lie between 1 and the length; 0 would index before the start
// of the key. Holes 3, 6, 9 and 16 give 0010010010000001.
std::u16string key_with_holes(std::size_t length, std::initializer_list<std::size_t> holes) {
    std::u16string key(length, u'0');
    for (std::size_t k : holes)
        key[k - 1] = u'1';
    return key;
}

// The cell indices, from 1, of the letter steps of a decryption of the given size.
std::vector<int> letter_cells(const RecordingControls& controls, int side) {
    std::vector<int> cells;
    const auto steps = controls.steps();
    // The first side x side steps draw the mask and are skipped, so the side must be that of the
    // board in use. A step at column 2, row 3 of a board of side 4 is cell 3 x 4 + 2 + 1 = 15.
    for (std::size_t i = static_cast<std::size_t>(side * side); i < steps.size(); ++i)
        cells.push_back(steps[i].area.top * side + steps[i].area.left + 1);
    return cells;
}

TEST(Decryption, SizeFromTheKeyLength) {
    struct Case {
        std::size_t first, last;
        int n;
    };
    // The size is the smallest n for which 4n² reaches the length: 16 characters still give 2, and
    // 17 need 3.
    for (auto [first, last, n] : {Case{1, 4, 1}, Case{5, 16, 2}, Case{17, 36, 3}, Case{65, 100, 5},
                                  Case{785, 900, 15}, Case{901, 1024, 16}}) {
        for (std::size_t length = first; length <= last; ++length)
            EXPECT_EQ(grille_size_for_key(length), n) << "length " << length;
    }
    // Each full square and the length just after it lie on either side of a change of size. For n
    // = 200 these are 160000 and 160001, which give 200 and 201.
    for (int n = 1; n <= 200; ++n) {
        const auto length = static_cast<std::size_t>(4 * n * n);
        EXPECT_EQ(grille_size_for_key(length), n);
        EXPECT_EQ(grille_size_for_key(length + 1), n + 1);
    }
}

TEST(Decryption, WorkedExample) {
    RecordingControls controls(5);
    controls.set_text(Field::key, key_with_holes(16, {3, 6, 9, 16}));
    controls.set_text(Field::cryptogram, u"IEAMNBFJCOKGHLPD");
    ASSERT_TRUE(decrypt_cryptogram(controls));
    EXPECT_EQ(controls.text(Field::source), u"ABCDEFGHIJKLMNOP");
    // The first pass reads A, B, C, D at cells 3, 6, 9, 16. A quarter turn takes these to 12, 7, 2
    // and 13, and reading goes along the rows again, so the second pass runs 2, 7, 12, 13 and not
    // in the order of the old holes.
    EXPECT_EQ(letter_cells(controls, 4),
              (std::vector<int>{3, 6, 9, 16, 2, 7, 12, 13, 1, 8, 11, 14, 4, 5, 10, 15}));
    // The slider started at 5 and follows the key.
    EXPECT_EQ(controls.table_width(), 2);
    EXPECT_EQ(controls.selection(), single_cell(2, 3));  // cell 15
}

TEST(Decryption, ScheduleReadsTheSpeedOnceAndAppendsALetterAStep) {
    RecordingControls controls(2, 93);
    controls.set_text(Field::key, key_with_holes(16, {3, 6, 9, 16}));
    controls.set_text(Field::cryptogram, u"IEAMNBFJCOKGHLPD");
    controls.set_text(Field::source, u"previous text");
    // This drops the events of the set-up, whose own writes to the fields would otherwise be
    // counted with those of the run.
    controls.clear_events();
    controls.on_wait = [](RecordingControls& c) {
        c.set_animation_speed(1);  // a move of the speed slider during the run
        return true;
    };
    ASSERT_TRUE(decrypt_cryptogram(controls));
    const auto steps = controls.steps();
    ASSERT_EQ(steps.size(), 16u + 16u);
    // Speed 93 gives 100 - 93 = 7, and a step waits five times that, 35. If the speed were read
    // again after the slider moved to 1, the delay would be 5 x 99 = 495.
    for (const auto& step : steps)
        EXPECT_EQ(step.delay, 35);
    EXPECT_TRUE(controls.bare_waits().empty());

    // The source field is emptied before the mask, then grows a letter a step.
    const auto writes = controls.events_of(Event::Kind::set_text);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].field, Field::source);
    EXPECT_TRUE(writes[0].text.empty());
    std::size_t appended = 0;
    for (std::size_t i = 0; i < controls.events.size(); ++i) {
        const auto& event = controls.events[i];
        if (event.kind != Event::Kind::append_text) continue;
        ++appended;
        EXPECT_EQ(event.field, Field::source);
        EXPECT_EQ(event.field_after.size(), appended);
        // The letter goes into the source field before its cell is selected, with no event in
        // between.
        EXPECT_EQ(controls.events[i + 1].kind, Event::Kind::select);
    }
    EXPECT_EQ(appended, 16u);
}

TEST(Decryption, MaskDrawnCellByCellFromTheKey) {
    RecordingControls controls(2);
    const std::u16string key = key_with_holes(16, {3, 6, 9, 16});
    controls.set_text(Field::key, key);
    controls.set_text(Field::cryptogram, u"IEAMNBFJCOKGHLPD");
    std::vector<std::u16string> drawn;  // the board at the last mask step
    controls.on_wait = [&](RecordingControls& c) {
        // Cell 16 is selected twice, as the last step of the mask and again as a hole of the first
        // pass. The check for an empty picture keeps the first, taken before any letter is on the
        // board.
        if (c.selection() == single_cell(3, 3) && drawn.empty())
            drawn = testing::board_rows(c.table_block());
        return true;
    };
    ASSERT_TRUE(decrypt_cryptogram(controls));
    EXPECT_EQ(drawn, (std::vector<std::u16string>{u"##.#", u"#.##", u".###", u"###."}));
    const auto steps = controls.steps();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(steps[static_cast<std::size_t>(k)].area, single_cell(k % 4, k / 4));
}

// The slider does not go below 2, but the board does: a key of 4 characters gives a 2 x 2 board
// with the slider at 2. If the slider stands there already, the handler does not run, and the
// board must still get its size.
TEST(Decryption, SliderHandlerRunsOnlyWhenThePositionChanges) {
    struct Case {
        const char* name;
        int slider_before;
        std::size_t key_length;
        int slider_after;
        bool handler_runs;
        int board_side;
    };
    const Case cases[] = {
        {"same size", 5, 100, 5, false, 10},
        {"smaller size", 5, 16, 2, true, 4},
        {"size one holds the slider at two", 5, 4, 2, true, 2},
        {"size one with the slider at two", 2, 4, 2, false, 2},
        {"largest size", 3, 900, 15, true, 30},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingControls controls(test.slider_before);
        controls.set_text(Field::key, std::u16string(test.key_length, u'0'));
        // The keys here consist of zeros, so no character of the cryptogram is read and a single
        // one is enough.
        controls.set_text(Field::cryptogram, u"x");
        controls.clear_events();
        ASSERT_TRUE(decrypt_cryptogram(controls));
        EXPECT_EQ(controls.table_width(), test.slider_after);
        const auto handler = controls.events_of(Event::Kind::width_handler);
        EXPECT_EQ(handler.size(), test.handler_runs ? 1u : 0u);
        EXPECT_EQ(controls.table_block().column_count(), test.board_side);
        EXPECT_EQ(controls.table_block().row_count(), test.board_side);
        // No hole: the mask alone, nothing read.
        EXPECT_EQ(controls.steps().size(),
                  static_cast<std::size_t>(test.board_side * test.board_side));
        EXPECT_TRUE(controls.text(Field::source).empty());
    }
}

// The hole goes clockwise through the four corners, cells 1, 2, 4 and 3, which picks w, x, z, y.
TEST(Decryption, KeyOfSizeOneReadsTheSmallBoardInTurn) {
    RecordingControls controls(5);
    controls.set_text(Field::key, u"1000");
    controls.set_text(Field::cryptogram, u"wxyz");
    ASSERT_TRUE(decrypt_cryptogram(controls));
    EXPECT_EQ(letter_cells(controls, 2), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(controls.text(Field::source), u"wxzy");
}

// Holes are not checked for overlap. One hole at cell 1 visits 1, 4, 16 and 13, giving adpm. Holes
// at 1 and 4 belong to the same round, so each corner is read twice: ad, dp, mp, am. In the last
// case, only the character 1 opens a hole, and the line break takes up two covered cells.
TEST(Decryption, KeysWithOtherHoleCountsReadEveryHoleOfEveryPass) {
    struct Case {
        const char* name;
        std::u16string key;
        std::u16string expected;
    };
    // Cryptogram "abcdefghijklmnop": the letter of cell k is the k-th letter.
    const Case cases[] = {
        {"no hole", std::u16string(16, u'0'), u""},
        {"one hole", key_with_holes(16, {1}), u"adpm"},
        {"two holes of one turning set", key_with_holes(16, {1, 4}), u"addpmpam"},
        {"other characters cover", u"1x0\r\n00000000000", u"adpm"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingControls controls(2);
        controls.set_text(Field::key, test.key);
        controls.set_text(Field::cryptogram, u"abcdefghijklmnop");
        ASSERT_TRUE(decrypt_cryptogram(controls));
        EXPECT_EQ(controls.text(Field::source), test.expected);
    }
}

// The key's 16 characters set how much is read. The cryptogram has 22 here, and its line break and
// the word after it never reach the board's 16 cells.
TEST(Decryption, CharactersPastTheKeyLengthAreNotRead) {
    RecordingControls controls(2);
    controls.set_text(Field::key, key_with_holes(16, {3, 6, 9, 16}));
    controls.set_text(Field::cryptogram, u"IEAMNBFJCOKGHLPD\r\nmore");
    ASSERT_TRUE(decrypt_cryptogram(controls));
    EXPECT_EQ(controls.text(Field::source), u"ABCDEFGHIJKLMNOP");
}

}  // namespace
}  // namespace velmar
