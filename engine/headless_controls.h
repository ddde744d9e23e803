#pragma once

#include <array>
#include <string>

#include "engine/board.h"
#include "engine/controls.h"

namespace velmar {

// The controls without a window: plain settings, texts and boards, no waiting.
// Serves the command-line companion and the benchmarks, and is the base of the
// tests' recorder. The size handler applies the same size rule as the window's.
class HeadlessControls : public Controls {
public:
    static constexpr int smallest_width = 2;
    static constexpr int largest_width = 15;

    HeadlessControls(int table_width = 5, int animation_speed = 100);

    int table_width() const override { return table_width_; }
    void set_table_width(int n) override;
    int animation_speed() const override { return animation_speed_; }
    void set_animation_speed(int speed) { animation_speed_ = speed; }

    std::u16string text(Field field) const override { return texts_[index(field)]; }
    void set_text(Field field, std::u16string_view text) override;
    void append_text(Field field, std::u16string_view text) override;

    Board& table_block() override { return table_block_; }

    void select(const CellRect& area) override { selection_ = area; }
    const CellRect& selection() const { return selection_; }
    void repaint_board() override {}
    bool wait(int) override { return true; }

protected:
    // Runs when the size setting takes a new position, after it is stored.
    virtual void table_width_changed();
    // Runs after a field's text has changed.
    virtual void text_changed(Field) {}

private:
    static std::size_t index(Field field) { return static_cast<std::size_t>(field); }

    int table_width_;
    int animation_speed_;
    std::array<std::u16string, 3> texts_;
    Board table_block_;
    CellRect selection_;
};

}  // namespace velmar
