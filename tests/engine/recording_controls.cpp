/*
 * Turns the flat event list of the recording controls into steps, pauses and totals that tests can
 * compare, and supplies scripted random numbers and boards written as text. The queries read the
 * list without changing it, so they can be called in any order and cover what was recorded since
 * the last clearing.
 */
#include "tests/engine/recording_controls.h"

#include <gtest/gtest.h>

namespace velmar::testing {

std::vector<Step> RecordingControls::steps() const {
    std::vector<Step> result;
    // The three events must be direct neighbours; a text write between them breaks the step.
    // Adding 2 to i, not subtracting it from the unsigned size, keeps lists of fewer than three
    // events from wrapping around.
    for (std::size_t i = 0; i + 2 < events.size(); ++i) {
        if (events[i].kind == Event::Kind::select && events[i + 1].kind == Event::Kind::repaint &&
            events[i + 2].kind == Event::Kind::wait)
            result.push_back({events[i].area, events[i + 2].value, i});
    }
    return result;
}

std::vector<int> RecordingControls::bare_waits() const {
    std::vector<int> result;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The event just before decides. The i >= 1 test covers a wait that opens the list, which
        // counts as bare.
        const bool in_step = i >= 1 && events[i - 1].kind == Event::Kind::repaint;
        if (events[i].kind == Event::Kind::wait && !in_step) result.push_back(events[i].value);
    }
    return result;
}

long long RecordingControls::total_delay() const {
    long long total = 0;
    for (const auto& event : events)
        if (event.kind == Event::Kind::wait) total += event.value;
    return total;
}

std::vector<Event> RecordingControls::events_of(Event::Kind kind) const {
    std::vector<Event> result;
    for (const auto& event : events)
        if (event.kind == kind) result.push_back(event);
    return result;
}

// Both failures are non-fatal, so the run goes on: with 0 once the script is used up, or with the
// scripted number even if it is out of range.
int ScriptedRandom::uniform(int n) {
    if (next_ == numbers_.size()) {
        ADD_FAILURE() << "more random numbers asked for than scripted";
        return 0;
    }
    const int value = numbers_[next_++];
    EXPECT_LT(value, n) << "scripted number out of the asked range";
    return value;
}

// Writes only the cells that the rows reach and leaves the others as they were. The rows must fit
// the board.
void fill_board(Board& board, const std::vector<std::u16string>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const char16_t ch = rows[r][c];
            const auto column = static_cast<int>(c);
            const auto row = static_cast<int>(r);
            if (ch == u'.')
                board.set_cell(column, row, {});
            else if (ch == u'#')
                board.set_cell(column, row, mask_mark);
            else
                board.set_cell(column, row, std::u16string(1, ch));
        }
    }
}

std::vector<std::u16string> board_rows(const Board& board) {
    std::vector<std::u16string> rows;
    for (int r = 0; r < board.row_count(); ++r) {
        std::u16string row;
        for (int c = 0; c < board.column_count(); ++c) {
            const auto& text = board.cell(c, r);
            // The mask is tested before the length, so a mask mark becomes '#' however long it is.
            // Longer texts such as "10" become '?', which keeps one character per column.
            if (text.empty())
                row += u'.';
            else if (is_masked(text))
                row += u'#';
            else if (text.size() == 1)
                row += text[0];
            else
                row += u'?';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace velmar::testing
