#include "headless_controls.h"

#include <algorithm>

namespace velmar {

HeadlessControls::HeadlessControls(int table_width, int animation_speed)
    : table_width_(std::clamp(table_width, smallest_width, largest_width)),
      animation_speed_(animation_speed),
      table_block_(table_width_, table_width_) {}

void HeadlessControls::set_table_width(int n) {
    n = std::clamp(n, smallest_width, largest_width);
    if (n == table_width_) return;
    table_width_ = n;
    table_width_changed();
}

void HeadlessControls::table_width_changed() {
    // As the window does: the board shows one little grille, and a source text
    // longer than the new limit is cut to it.
    table_block_.set_column_count(table_width_);
    table_block_.set_row_count(table_width_);
    const auto limit = static_cast<std::size_t>(source_limit());
    if (texts_[index(Field::source)].size() > limit)
        set_text(Field::source, std::u16string_view(texts_[index(Field::source)]).substr(0, limit));
}

void HeadlessControls::set_text(Field field, std::u16string_view text) {
    auto& held = texts_[index(field)];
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
