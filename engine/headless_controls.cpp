/*
 * Keeps settings and texts in memory and runs a change handler after storing a new value.
 */
#include "engine/headless_controls.h"

#include <algorithm>

#include "engine/size_rule.h"

namespace velmar {

HeadlessControls::HeadlessControls(int table_width, int animation_speed)
    : table_width_(std::clamp(table_width, smallest_width, largest_width)),
      animation_speed_(animation_speed),
      table_block_(table_width_, table_width_) {}

void HeadlessControls::set_table_width(int n) {
    // Clamping precedes the comparison, so asking for 99 at width 15 changes nothing and runs no
    // handler.
    n = std::clamp(n, smallest_width, largest_width);
    if (n == table_width_) return;
    table_width_ = n;
    table_width_changed();
}

void HeadlessControls::table_width_changed() {
    // As the window does; there is no counter to refresh.
    (void)apply_table_width(*this, table_width_);
}

void HeadlessControls::set_text(Field field, std::u16string_view text) {
    auto& held = texts_[index(field)];
    // An equal text returns early, so emptying an empty field does not call text_changed.
    if (held == text) return;
    held.assign(text);
    text_changed(field);
}

void HeadlessControls::append_text(Field field, std::u16string_view text) {
    if (text.empty()) return;
    texts_[index(field)] += text;
    text_changed(field);
}

}  // namespace velmar
