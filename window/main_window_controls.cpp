#include <QSlider>

#include "window/main_window.h"
#include "window/memo_field.h"
#include "window/source_field.h"
#include "window/text_conversion.h"
#include "window/widgets/board_view.h"

namespace velmar {

// This file is the window's side of the engine's Controls: a run reads its
// inputs from the controls and writes its results into them and onto the
// visible board.

int MainWindow::table_width() const {
    return size_slider_->value();
}

void MainWindow::set_table_width(int n) {
    // Clamps to the range and signals, synchronously, only a change.
    size_slider_->setValue(n);
}

int MainWindow::animation_speed() const {
    return speed_slider_->value();
}

std::u16string MainWindow::text(Field field) const {
    switch (field) {
        case Field::source:
            return to_u16string(source_field_->text());
        case Field::key:
            return to_u16string(key_field_->crlf_text());
        case Field::cryptogram:
            return to_u16string(cryptogram_field_->crlf_text());
    }
    return {};
}

void MainWindow::set_text(Field field, std::u16string_view text) {
    const QString value = to_qstring(text);
    switch (field) {
        case Field::source:
            source_field_->set_program_text(value);
            break;
        case Field::key:
            key_field_->set_crlf_text(value);
            break;
        case Field::cryptogram:
            cryptogram_field_->set_crlf_text(value);
            break;
    }
}

void MainWindow::append_text(Field field, std::u16string_view text) {
    const QString value = to_qstring(text);
    switch (field) {
        case Field::source:
            source_field_->append_program_text(value);
            break;
        case Field::key:
            key_field_->append_crlf_text(value);
            break;
        case Field::cryptogram:
            cryptogram_field_->append_crlf_text(value);
            break;
    }
}

void MainWindow::select(const CellRect& area) {
    board_view_.select_cells(area);
}

void MainWindow::repaint_board() {
    board_view_.repaint_changes();
}

bool MainWindow::wait(int milliseconds) {
    return pacer_.wait(milliseconds);
}

}  // namespace velmar
