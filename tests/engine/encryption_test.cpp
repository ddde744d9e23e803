#include "engine/encryption.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/decryption.h"
#include "engine/grille_cipher.h"
#include "tests/engine/recording_controls.h"

namespace velmar {
namespace {

using testing::Event;
using testing::RecordingControls;
using testing::ScriptedRandom;

// The grille with holes at cells 3, 6, 9 and 16 (numbers 4, 3, 1, 2 drawn for
// quadrants 1 to 4).
std::vector<int> worked_example_draws() {
    return {3, 2, 0, 1};
}

TEST(PreparedText, SpacesBecomeUnderscoresAndTheRestIsPadded) {
    struct Case {
        const char* name;
        std::u16string source;
        std::u16string replaced;
    };
    const Case cases[] = {
        {"one space", u" ", u"_"},
        {"leading and trailing spaces kept", u"  a b  ", u"__a_b__"},
        {"underscores, tabs and no-break spaces pass", u"_\t\u00A0x", u"_\t\u00A0x"},
        {"Cyrillic", u"\u041F\u0440\u0438\u0432\u0435\u0442 \u043C\u0438\u0440",
         u"\u041F\u0440\u0438\u0432\u0435\u0442_\u043C\u0438\u0440"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        testing::RememberingRandom random(11);
        const std::u16string text = prepared_text(test.source, 2, random);
        ASSERT_EQ(text.size(), 16u);
        EXPECT_EQ(text.substr(0, test.replaced.size()), test.replaced);
        ASSERT_EQ(random.given.size(), 16 - test.replaced.size());
        for (std::size_t i = 0; i < random.given.size(); ++i)
            EXPECT_EQ(text[test.replaced.size() + i],
                      padding_alphabet[static_cast<std::size_t>(random.given[i])]);
    }
}

TEST(PreparedText, FullTextGetsNoPaddingAndALongerOneIsNotCut) {
    ScriptedRandom random({});
    EXPECT_EQ(prepared_text(u"abcd efghijklmno", 2, random), u"abcd_efghijklmno");
    EXPECT_EQ(prepared_text(u"abcdefghijklmnopq", 2, random), u"abcdefghijklmnopq");
}

TEST(PreparedText, PaddingUsesOnlyItsAlphabet) {
    EXPECT_EQ(padding_alphabet.size(), 36u);
    EXPECT_EQ(padding_alphabet.find(u'a'), std::u16string_view::npos);
    ScriptedRandom random({0, 35, 1});
    EXPECT_EQ(prepared_text(std::u16string(97, u'x'), 5, random),
              std::u16string(97, u'x') + u"A9b");
}

TEST(Encryption, WorkedExample) {
    RecordingControls controls(2);
    controls.set_text(Field::source, u"ABCDEFGHIJKLMNOP");
    ScriptedRandom random(worked_example_draws());
    GrilleCipher cipher(&random);
    ASSERT_TRUE(cipher.encrypt(controls));
    EXPECT_EQ(controls.text(Field::key), u"0010010010000001");
    EXPECT_EQ(controls.text(Field::cryptogram), u"IEAMNBFJCOKGHLPD");
    EXPECT_EQ(controls.text(Field::source), u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(testing::board_rows(controls.table_block()),
              (std::vector<std::u16string>{u"IEAM", u"NBFJ", u"COKG", u"HLPD"}));
    EXPECT_EQ(controls.selection(), single_cell(3, 3));
}

TEST(Encryption, ScheduleAndOrderOfFieldWrites) {
    const int n = 3;
    const int cells = n * n;
    RecordingControls controls(n, 93);
    controls.set_text(Field::source, u"Hello world");
    controls.set_text(Field::cryptogram, u"old cryptogram");
    controls.set_text(Field::key, u"old key");
    controls.clear_events();
    Mt19937Random random(5);
    GrilleCipher cipher(&random);
    ASSERT_TRUE(cipher.encrypt(controls));
    const auto steps = controls.steps();
    const std::size_t construction = static_cast<std::size_t>(5 * cells + 4);
    ASSERT_EQ(steps.size(), construction + static_cast<std::size_t>(8 * cells));
    const long long d = 7;
    EXPECT_EQ(controls.total_delay(), d * (25 * cells + 80) + 8 * cells * 5 * d);
    for (std::size_t i = construction; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].delay, 5 * d);

    // Fields: cryptogram emptied, key emptied, key set once before the first
    // letter, then the cryptogram grows by one character a step.
    const std::size_t first_letter = steps[construction].first_event;
    std::vector<Event> writes;
    for (const auto& event : controls.events)
        if (event.kind == Event::Kind::set_text || event.kind == Event::Kind::append_text)
            writes.push_back(event);
    ASSERT_EQ(writes.size(), static_cast<std::size_t>(2 + 1 + 4 * cells));
    EXPECT_EQ(writes[0].field, Field::cryptogram);
    EXPECT_EQ(writes[1].field, Field::key);
    EXPECT_EQ(writes[2].field, Field::key);
    EXPECT_EQ(writes[2].field_after.size(), static_cast<std::size_t>(4 * cells));
    std::size_t key_set_at = 0;
    for (std::size_t i = 0; i < controls.events.size(); ++i)
        if (controls.events[i].kind == Event::Kind::set_text &&
            controls.events[i].field == Field::key && !controls.events[i].text.empty())
            key_set_at = i;
    EXPECT_LT(key_set_at, first_letter);
    for (std::size_t i = 3; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].kind, Event::Kind::append_text);
        EXPECT_EQ(writes[i].field, Field::cryptogram);
        EXPECT_EQ(writes[i].field_after.size(), i - 2);
    }
    // The readout selects every cell in row order.
    const std::size_t readout = construction + static_cast<std::size_t>(4 * cells);
    for (int k = 0; k < 4 * cells; ++k)
        EXPECT_EQ(steps[readout + static_cast<std::size_t>(k)].area,
                  single_cell(k % (2 * n), k / (2 * n)));
    EXPECT_EQ(controls.text(Field::source), u"Hello world");
}

// The speed slider moved during a run: each routine of the construction and of
// the encryption takes the speed when it starts and keeps it to its end. The
// slider moves at the first wait of each routine, so every routine runs on the
// speed that the routine before it saw set.
TEST(Encryption, EachRoutineTakesTheSpeedWhenItStarts) {
    const int n = 2;
    const std::size_t cells = 4;  // N², the steps of one block or one quadrant
    RecordingControls controls(n, 93);
    controls.set_text(Field::source, u"ABCDEFGHIJKLMNOP");
    // The routines in the order they run, with their steps and delay factor.
    struct Routine {
        const char* name;
        std::size_t steps;
        int factor;
    };
    const Routine routines[] = {
        {"numbering (build_grille)", cells, 5},
        {"copy into quadrant 2", cells, 5},
        {"copy into quadrant 3", cells, 5},
        {"copy into quadrant 4", cells, 5},
        {"highlight 1", 1, 15},
        {"highlight 2", 1, 15},
        {"highlight 3", 1, 15},
        {"highlight 4", 1, 15},
        {"marking", cells, 5},
        {"block 1", cells, 5},
        {"block 2", cells, 5},
        {"block 3", cells, 5},
        {"block 4", cells, 5},
        {"cryptogram", 4 * cells, 5},
    };
    // The speed each routine sees when it starts: 93 for the first; each
    // routine then moves the slider to the next speed of this list at its
    // first wait.
    const int speeds[] = {93, 40, 75, 10, 99, 50, 1, 60, 30, 80, 20, 70, 45, 90};
    std::vector<std::size_t> first_waits;  // index of each routine's first wait
    std::size_t wait = 0;
    for (const auto& routine : routines) {
        first_waits.push_back(wait);
        wait += routine.steps;
        if (std::string(routine.name) == "marking") ++wait;  // the pause
    }
    std::size_t waits_seen = 0;
    std::size_t routine_at = 0;
    controls.on_wait = [&](RecordingControls& c) {
        if (routine_at < std::size(routines) && waits_seen == first_waits[routine_at]) {
            if (routine_at + 1 < std::size(speeds)) c.set_animation_speed(speeds[routine_at + 1]);
            ++routine_at;
        }
        ++waits_seen;
        return true;
    };
    controls.clear_events();
    ScriptedRandom random(worked_example_draws());
    GrilleCipher cipher(&random);
    ASSERT_TRUE(cipher.encrypt(controls));

    const auto steps = controls.steps();
    std::size_t next = 0;
    for (std::size_t r = 0; r < std::size(routines); ++r) {
        SCOPED_TRACE(routines[r].name);
        const int d = 100 - speeds[r];
        for (std::size_t i = 0; i < routines[r].steps; ++i, ++next) {
            ASSERT_LT(next, steps.size());
            EXPECT_EQ(steps[next].delay, routines[r].factor * d) << "step " << i;
        }
    }
    EXPECT_EQ(next, steps.size());
    // The pause after the marking belongs to build_grille, which took its speed
    // before the numbering.
    EXPECT_EQ(controls.bare_waits(), std::vector<int>{20 * (100 - speeds[0])});
    EXPECT_EQ(controls.text(Field::cryptogram), u"IEAMNBFJCOKGHLPD");
}

TEST(Encryption, LettersFollowTheHolesOfEachPosition) {
    RecordingControls controls(2);
    controls.set_text(Field::source, u"ABCDEFGHIJKLMNOP");
    ScriptedRandom random(worked_example_draws());
    GrilleCipher cipher(&random);
    ASSERT_TRUE(cipher.encrypt(controls));
    const auto steps = controls.steps();
    // The sixteen letter steps follow the 24 construction steps.
    std::vector<int> cells;
    for (std::size_t i = 24; i < 40; ++i)
        cells.push_back(steps[i].area.top * 4 + steps[i].area.left + 1);
    EXPECT_EQ(cells, (std::vector<int>{3, 6, 9, 16, 2, 7, 12, 13, 1, 8, 11, 14, 4, 5, 10, 15}));
}

TEST(Encryption, RunStartsFromAnEmptyBoardOfTheSetting) {
    RecordingControls controls(2);
    Board& board = controls.table_block();
    board.set_column_count(7);
    board.set_row_count(7);
    testing::fill_board(board, std::vector<std::u16string>(7, u"zzzzzzz"));
    controls.set_text(Field::source, u"ABCDEFGHIJKLMNOP");
    ScriptedRandom random(worked_example_draws());
    GrilleCipher cipher(&random);
    ASSERT_TRUE(cipher.encrypt(controls));
    EXPECT_EQ(controls.text(Field::cryptogram), u"IEAMNBFJCOKGHLPD");
    EXPECT_EQ(board.column_count(), 4);
}

// Encrypting and decrypting gives the prepared text back, for every size.
TEST(RoundTrip, EverySizeGivesThePreparedTextBack) {
    const std::u16string texts[] = {
        u" leading and trailing ",
        u"tab\there_and_under score",
        u"\u0428\u0438\u0444\u0440 \u0440\u0435\u0448\u0451\u0442\u043A\u0430",
        u"x",
    };
    for (int n = 2; n <= 15; ++n) {
        for (const auto& source : texts) {
            const std::u16string text = source.substr(0, static_cast<std::size_t>(4 * n * n));
            SCOPED_TRACE("N = " + std::to_string(n));
            RecordingControls controls(n);
            controls.set_text(Field::source, text);
            testing::RememberingRandom random(static_cast<std::uint64_t>(n) * 977);
            GrilleCipher cipher(&random);
            std::u16string prepared;
            ASSERT_TRUE(cipher.encrypt(controls, &prepared));

            // The prepared text, worked out apart from the engine: the last draws are the padding.
            std::u16string expected = text;
            std::replace(expected.begin(), expected.end(), u' ', u'_');
            const std::size_t padding = static_cast<std::size_t>(4 * n * n) - text.size();
            for (std::size_t i = random.given.size() - padding; i < random.given.size(); ++i)
                expected += padding_alphabet[static_cast<std::size_t>(random.given[i])];

            const std::u16string cryptogram = controls.text(Field::cryptogram);
            ASSERT_EQ(cryptogram.size(), static_cast<std::size_t>(4 * n * n));
            EXPECT_EQ(prepared, expected);
            ASSERT_TRUE(decrypt_cryptogram(controls));
            EXPECT_EQ(controls.text(Field::source), expected);
            EXPECT_EQ(controls.text(Field::cryptogram), cryptogram);
            EXPECT_EQ(controls.table_width(), n);
        }
    }
}

}  // namespace
}  // namespace velmar
