// What the controls that change the work do.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "workbench/window/cryptogram_board.h"
#include "workbench/window/grille_board_view.h"
#include "workbench/window/window.h"

namespace velmar::workbench {

namespace {

// The key's cell that lies under cell `cell` after `quarter_turns` turns: the cell turned
// back as many times.
int key_cell(int cell, int side, int quarter_turns, analysis::Turn turn) {
    const analysis::Turn back = turn == analysis::Turn::clockwise ? analysis::Turn::counterclockwise
                                                                  : analysis::Turn::clockwise;
    for (int i = 0; i < (quarter_turns & 3); ++i)
        cell = analysis::turned_index(cell, side, back);
    return cell;
}

}  // namespace

bool Window::on_cryptogram_used() {
    if (session_.cracking()) return false;
    const std::u16string text = cryptogram_edit_->toPlainText().toStdU16String();
    // A new cryptogram starts the work afresh: unsaved work is asked about first.
    if (session_.has_cryptogram() && !save_if_wanted()) return false;
    if (auto refused = session_.set_cryptogram(text)) {
        refuse(*refused);
        return false;
    }
    readings_list_->clear();
    board_->set_position(0);
    show_session();
    board_view_->setCurrentIndex(board_->index_of(0));
    say(tr("%1 letters on a board of size %2.")
            .arg(session_.cryptogram().size())
            .arg(session_.size()));
    return true;
}

void Window::on_size_chosen(int index) {
    const int size = size_combo_->itemData(index).toInt();
    if (size == session_.size()) return;
    if (auto refused = session_.set_size(size)) {
        refuse(*refused);
        show_sizes();
        return;
    }
    show_session();
    say(tr("Board of size %1.").arg(size));
}

void Window::on_convention_changed() {
    Convention convention;
    convention.turn = turn_combo_->currentIndex() == 0 ? analysis::Turn::clockwise
                                                       : analysis::Turn::counterclockwise;
    convention.start = start_spin_->value();
    convention.reverse = reverse_check_->isChecked();
    if (convention == session_.convention()) return;
    session_.set_convention(convention);
    show_session();
}

void Window::on_language_chosen(int index) {
    std::optional<solver::Language> language;
    const auto all = solver::all_languages();
    if (index > 0 && static_cast<std::size_t>(index) <= all.size())
        language = all[static_cast<std::size_t>(index - 1)];
    if (auto refused = session_.set_language(language)) {
        refuse(*refused);
        show_convention();
        return;
    }
    show_session();
}

void Window::on_key_entered() {
    if (session_.cracking()) return;
    if (!session_.has_cryptogram()) {
        refuse("Use a cryptogram first: the key is read for its board.");
        return;
    }
    const Session::KeyEntry entry =
        session_.enter_key(key_edit_->text().toStdU16String(), chosen_notation());
    if (!entry.applied) {
        QString message = QString::fromStdString(entry.message);
        for (const std::string& fault : entry.faults)
            message += QLatin1Char(' ') + QString::fromStdString(fault);
        refuse(message.trimmed().toStdString());
        return;
    }
    show_session();
    QString applied = entry.faults.empty()
                          ? tr("Key applied: a valid grille.")
                          : tr("Key applied with %n fault(s); the board shows them.", nullptr,
                               static_cast<int>(entry.faults.size()));
    if (!entry.released_locks.empty())
        applied += QLatin1Char(' ') + tr("It moved the hole of %n locked group(s): unlocked.",
                                         nullptr, static_cast<int>(entry.released_locks.size()));
    say(applied);
}

void Window::on_clear_holes() {
    if (session_.cracking() || !session_.has_cryptogram()) return;
    session_.clear_holes();
    show_session();
}

void Window::on_hole_asked(const QModelIndex& index) {
    if (session_.cracking() || !index.isValid()) return;
    const int cell =
        key_cell(board_->cell_at(index), session_.side(),
                 session_.convention().start + board_->position(), session_.convention().turn);
    // A click on an open cell covers it again; on a covered one, opens it.
    const bool open = session_.grille().is_hole(cell);
    if (auto refused = open ? session_.close_hole(cell) : session_.make_hole(cell)) {
        refuse(*refused);
        return;
    }
    show_session();
    say(QString());
}

void Window::on_lock_asked(const QModelIndex& index) {
    if (session_.cracking() || !index.isValid()) return;
    const int group = session_.group_of(board_->cell_at(index));
    if (session_.is_locked(group)) {
        session_.unlock(group);
        say(tr("Group unlocked."));
    } else if (auto refused = session_.lock(group)) {
        refuse(*refused);
        return;
    } else {
        say(tr("Group locked: its hole stays, by hand and in the crack."));
    }
    show_session();
}

void Window::on_hovered(const QModelIndex& index) {
    board_->set_hovered_group(index.isValid() ? session_.group_of(board_->cell_at(index)) : -1);
}

void Window::on_crib_placed() {
    if (session_.cracking()) return;
    if (!session_.has_cryptogram()) {
        refuse("Use a cryptogram first: the crib is placed in its text.");
        return;
    }
    const auto placed =
        session_.place_crib(crib_edit_->text().toStdU16String(), crib_position_spin_->value());
    if (const auto* refused = std::get_if<std::string>(&placed)) {
        refuse(*refused);
        return;
    }
    show_session();
    say(tr("Crib placed: %n group(s) locked.", nullptr, std::get<int>(placed)));
}

void Window::on_crib_removed() {
    const int chosen = cribs_list_->currentRow();
    if (session_.cracking() || chosen < 0 ||
        static_cast<std::size_t>(chosen) >= session_.cribs().size()) {
        refuse("Choose a crib in the list to remove it.");
        return;
    }
    session_.remove_crib(static_cast<std::size_t>(chosen));
    show_session();
    say(tr("Crib removed; the holes it locked stay locked."));
}

void Window::on_undo() {
    if (session_.cracking() || !session_.can_undo()) return;
    session_.undo();
    show_session();
    // The message before described a state the undo took away.
    say(tr("Undid the last change."));
}

void Window::on_redo() {
    if (session_.cracking() || !session_.can_redo()) return;
    session_.redo();
    show_session();
    say(tr("Redid the change undone."));
}

void Window::step_position(int quarter_turns) {
    board_->set_position((board_->position() + quarter_turns + 4) % 4);
    show_position();
}

void Window::on_animate(bool running) {
    if (running)
        animation_timer_.start();
    else
        animation_timer_.stop();
}

}  // namespace velmar::workbench
