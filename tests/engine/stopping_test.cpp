/*
 * Ends encryption and decryption runs at a chosen wait and checks that they return false, ask for
 * no further wait and leave both boards alone. The recording controls' hook counts the waits and
 * gives the stop, while observers on the table and result boards count changes.
 */
#include <gtest/gtest.h>

#include "engine/decryption.h"
#include "engine/encryption.h"
#include "engine/grille_cipher.h"
#include "tests/engine/recording_controls.h"

namespace velmar {
namespace {

// Counts board changes, to show that a stopped run touches no board again.
class ChangeCounter : public BoardObserver {
public:
    // A resize is counted here, before it happens, and not again in board_resized.
    void board_about_to_resize(int, int) override { ++changes; }
    void board_resized() override {}
    void cells_changed(const CellRect&) override { ++changes; }
    int changes = 0;
};

struct StopCase {
    const char* phase;
    bool decrypt;
    int stop_at_wait;  // counted from 1
};

// googletest finds this by argument lookup and prints the phase in place of the struct's raw
// bytes.
void PrintTo(const StopCase& test, std::ostream* out) {
    *out << test.phase;
}

class StoppedRun : public ::testing::TestWithParam<StopCase> {};

// N = 2 encryption waits: 4 numbering, 12 copies, 4 highlights, 4 marks, the
// pause, 16 letters, 16 readout cells. Decryption: 16 mask cells, 16 letters.
const StopCase stop_cases[] = {
    {"numbering", false, 2},   {"copies", false, 10}, {"highlight", false, 18},
    {"marking", false, 22},    {"pause", false, 25},  {"writing", false, 30},
    {"readout", false, 50},    {"mask", true, 5},     {"reading", true, 20},
    {"last_letter", true, 32},
};

TEST_P(StoppedRun, TouchesNoBoardAfterTheStop) {
    const StopCase& test = GetParam();
    testing::RecordingControls controls(2);
    controls.set_text(Field::source, u"stop me");
    controls.set_text(Field::key, u"0010010010000001");
    controls.set_text(Field::cryptogram, u"IEAMNBFJCOKGHLPD");
    ChangeCounter table_changes, result_changes;
    int waits = 0;
    // No count can equal -1, so a run that never reaches the stop fails the comparison.
    int changes_at_stop = -1;
    // The count is taken inside the stopping wait, so any later change shows. A further wait would
    // take it anew, which is why the number of waits is checked too.
    controls.on_wait = [&](testing::RecordingControls&) {
        if (++waits < test.stop_at_wait) return true;
        changes_at_stop = table_changes.changes + result_changes.changes;
        return false;
    };
    Mt19937Random random(2);
    GrilleCipher cipher(&random);
    controls.table_block().set_observer(&table_changes);
    cipher.result_block().set_observer(&result_changes);
    const bool finished = test.decrypt ? decrypt_cryptogram(controls) : cipher.encrypt(controls);
    EXPECT_FALSE(finished);
    EXPECT_EQ(waits, test.stop_at_wait);
    EXPECT_EQ(table_changes.changes + result_changes.changes, changes_at_stop);
    // controls is declared before the counters and outlives them, so its board must let go of the
    // observer first.
    controls.table_block().set_observer(nullptr);
    cipher.result_block().set_observer(nullptr);
}

// The phase becomes part of the test name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Runs, StoppedRun, ::testing::ValuesIn(stop_cases),
                         [](const auto& test_info) { return std::string(test_info.param.phase); });

}  // namespace
}  // namespace velmar
