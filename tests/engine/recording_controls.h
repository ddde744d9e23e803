#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/board.h"
#include "engine/headless_controls.h"
#include "engine/random_source.h"

namespace velmar::testing {

// What a run asked of the window, in order.
struct Event {
    enum class Kind { select, repaint, wait, set_text, append_text, width_handler };
    Kind kind = Kind::select;
    CellRect area{};             // select
    int value = 0;               // wait: milliseconds; width_handler: the new N
    Field field{};               // set_text, append_text
    std::u16string text;         // set_text, append_text
    std::u16string field_after;  // set_text, append_text: the field's whole text afterwards

    static Event of(Kind kind, CellRect area = {}, int value = 0) {
        Event event;
        event.kind = kind;
        event.area = area;
        event.value = value;
        return event;
    }
    static Event write(Kind kind, Field field, std::u16string_view text, std::u16string after) {
        Event event = of(kind);
        event.field = field;
        event.text = text;
        event.field_after = std::move(after);
        return event;
    }
};

// One animation step: a selection, a repaint and a wait, in this order.
struct Step {
    CellRect area;
    int delay;
    std::size_t first_event;  // index of its select event
};

// Controls that record every request and never sleep. A hook can look at the
// state at each wait and end the run there.
class RecordingControls : public HeadlessControls {
public:
    using HeadlessControls::HeadlessControls;

    void select(const CellRect& area) override {
        HeadlessControls::select(area);
        events.push_back(Event::of(Event::Kind::select, area));
    }
    void repaint_board() override { events.push_back(Event::of(Event::Kind::repaint)); }
    bool wait(int milliseconds) override {
        events.push_back(Event::of(Event::Kind::wait, {}, milliseconds));
        return on_wait ? on_wait(*this) : true;
    }

    // The select-repaint-wait triples, in order.
    std::vector<Step> steps() const;
    // Every wait that is not part of a step.
    std::vector<int> bare_waits() const;
    long long total_delay() const;
    std::vector<Event> events_of(Event::Kind kind) const;
    void clear_events() { events.clear(); }

    std::vector<Event> events;
    std::function<bool(RecordingControls&)> on_wait;

protected:
    void table_width_changed() override {
        events.push_back(Event::of(Event::Kind::width_handler, {}, table_width()));
        HeadlessControls::table_width_changed();
    }

public:
    void set_text(Field field, std::u16string_view text) override {
        const bool changes = this->text(field) != text;
        HeadlessControls::set_text(field, text);
        if (changes)
            events.push_back(Event::write(Event::Kind::set_text, field, text, this->text(field)));
    }
    void append_text(Field field, std::u16string_view text) override {
        HeadlessControls::append_text(field, text);
        if (!text.empty())
            events.push_back(
                Event::write(Event::Kind::append_text, field, text, this->text(field)));
    }
};

// Hands out the numbers it is given, then fails the test if asked for more.
class ScriptedRandom : public RandomSource {
public:
    explicit ScriptedRandom(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
    int uniform(int n) override;
    bool used_up() const { return next_ == numbers_.size(); }

private:
    std::vector<int> numbers_;
    std::size_t next_ = 0;
};

// A seeded generator that remembers what it gave.
class RememberingRandom : public RandomSource {
public:
    explicit RememberingRandom(std::uint64_t seed) : random_(seed) {}
    int uniform(int n) override {
        given.push_back(random_.uniform(n));
        return given.back();
    }
    std::vector<int> given;

private:
    Mt19937Random random_;
};

// Boards written and read as rows of one-character texts; '.' is an empty
// cell and '#' a masked one.
void fill_board(Board& board, const std::vector<std::u16string>& rows);
std::vector<std::u16string> board_rows(const Board& board);

}  // namespace velmar::testing
