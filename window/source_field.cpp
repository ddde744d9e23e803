#include "window/source_field.h"

#include <algorithm>

namespace velmar {

SourceField::SourceField(QWidget* parent) : QLineEdit(parent) {
    sync_max_length();
    // After the user's edit the held text may be shorter than before; the real
    // maxLength comes down with it, but never below the limit.
    connect(this, &QLineEdit::textEdited, this, &SourceField::drop_split_character);
    connect(this, &QLineEdit::textEdited, this, &SourceField::sync_max_length);
}

void SourceField::drop_split_character() {
    // The limit counts 16-bit units, so a paste or an input method's text that
    // reaches it can be cut between the two halves of an emoji. Such a half is
    // no character at all: it goes, and the paste ends before the emoji.
    const QString held = text();
    const auto cursor = static_cast<qsizetype>(cursorPosition());
    if (cursor == 0 || !held[cursor - 1].isHighSurrogate()) return;
    if (cursor < held.size() && held[cursor].isLowSurrogate()) return;
    backspace();
}

void SourceField::set_limit(int limit) {
    limit_ = std::max(limit, 0);
    sync_max_length();
}

void SourceField::set_program_text(const QString& text) {
    if (text == this->text()) return;
    if (maxLength() < text.size()) setMaxLength(static_cast<int>(text.size()));
    setText(text);
    sync_max_length();
}

void SourceField::append_program_text(const QString& text) {
    if (text.isEmpty()) return;
    set_program_text(this->text() + text);
}

void SourceField::sync_max_length() {
    const int wanted = std::max(limit_, static_cast<int>(text().size()));
    if (maxLength() == wanted) return;
    // Setting maxLength resets the cursor and the selection even when nothing is
    // cut; put them back.
    const int cursor = cursorPosition();
    const int selection_start = selectionStart();
    const int selection_length = static_cast<int>(selectedText().size());
    setMaxLength(wanted);
    if (selection_start >= 0 && selection_length > 0) {
        const bool cursor_at_start = cursor == selection_start;
        if (cursor_at_start)
            setSelection(selection_start + selection_length, -selection_length);
        else
            setSelection(selection_start, selection_length);
    } else {
        setCursorPosition(cursor);
    }
}

}  // namespace velmar
