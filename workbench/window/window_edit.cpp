// What the controls that change the work do.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

#include "workbench/core/sentence.h"
#include "workbench/window/cryptogram_board.h"
#include "workbench/window/cryptogram_edit.h"
#include "workbench/window/grille_board_view.h"
#include "workbench/window/window.h"

namespace velmar::workbench {

namespace {

// "size 5" for an even board, "side 7" for an odd one, as the messages name boards.
QString board_name(int side) {
    return QString::fromStdString(analysis::board_name(side));
}

// The key's cell that lies under cell `cell` after `quarter_turns` turns: the cell turned
// back as many times.
int key_cell(int cell, int side, int quarter_turns, analysis::Turn turn) {
    const analysis::Turn back = turn == analysis::Turn::clockwise ? analysis::Turn::counterclockwise
                                                                  : analysis::Turn::clockwise;
    for (int i = 0; i < (quarter_turns & 3); ++i)
        cell = analysis::turned_index(cell, side, back);
    return cell;
}

// "1 group", "3 groups".
QString counted(int count, const QString& one, const QString& many) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// "'NIGHT' at 12", "'NIGHT' at 12 and 'DAWN' at 40".
QString cribs_text(const Session& session, const std::vector<std::size_t>& indices) {
    QStringList cribs;
    for (const std::size_t i : indices) {
        const Session::Crib& crib = session.cribs()[i];
        cribs << QStringLiteral("'%1' at %2")
                     .arg(QString::fromStdU16String(crib.word))
                     .arg(crib.position);
    }
    if (cribs.size() < 2) return cribs.join(QString());
    const QString last = cribs.takeLast();
    return cribs.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

}  // namespace

bool Window::on_cryptogram_used() {
    return take_cryptogram(cryptogram_edit_->toPlainText().toStdU16String());
}

bool Window::take_cryptogram(const std::u16string& text) {
    if (session_.cracking()) return false;
    // A text that is refused is refused before unsaved work is asked about; a new
    // cryptogram starts the work afresh, so unsaved work is asked about next.
    if (auto refused = Session().set_cryptogram(text)) {
        refuse(*refused);
        return false;
    }
    if (session_.has_cryptogram() && !save_if_wanted()) return false;
    if (auto refused = session_.set_cryptogram(text)) {
        refuse(*refused);
        return false;
    }
    readings_list_->clear();
    board_->set_position(0);
    show_session();
    board_view_->setCurrentIndex(board_->index_of(0));
    say(tr("%1 letters on a board of %2.")
            .arg(session_.cryptogram().size())
            .arg(board_name(session_.side())));
    return true;
}

void Window::on_size_chosen(int index) {
    const int side = size_combo_->itemData(index).toInt();
    if (side == session_.side()) return;
    if (auto refused = session_.set_side(side)) {
        refuse(*refused);
        show_sizes();
        return;
    }
    show_session();
    say(tr("Board of %1.").arg(board_name(side)));
}

void Window::on_convention_changed() {
    Convention convention;
    convention.turn = turn_combo_->currentIndex() == 0 ? analysis::Turn::clockwise
                                                       : analysis::Turn::counterclockwise;
    convention.start = start_spin_->value();
    convention.reverse = reverse_check_->isChecked();
    convention.centre =
        centre_combo_->currentIndex() == 0 ? analysis::Centre::first : analysis::Centre::last;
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
    const std::vector<std::size_t> unread = session_.unread_cribs();
    const Session::KeyEntry entry =
        session_.enter_key(key_edit_->text().toStdU16String(), chosen_notation());
    if (!entry.applied) {
        refuse(sentence(entry.message));
        return;
    }
    // The key is on the board now: the field shows the board's grille again.
    key_edit_->setModified(false);
    show_session();
    // The count is of the faults the diagnosis lists: the session keeps this entry's.
    const std::size_t faults = entry.faults.size();
    QString applied = faults == 0 ? tr("Key applied: a valid grille.")
                      : faults == 1
                          ? tr("Key applied with 1 fault; the diagnosis names it.")
                          : tr("Key applied with %1 faults; the diagnosis names them.").arg(faults);
    const std::size_t released = entry.released_locks.size();
    if (released == 1)
        applied += QLatin1Char(' ') + tr("It moved the hole of a locked group: it is unlocked.");
    else if (released > 1)
        applied += QLatin1Char(' ') +
                   tr("It moved the holes of %1 locked groups: they are unlocked.").arg(released);
    if (const QString broken = cribs_broken_since(unread); !broken.isEmpty())
        applied += QLatin1Char(' ') + broken;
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
    const std::vector<std::size_t> unread = session_.unread_cribs();
    if (auto refused = open ? session_.close_hole(cell) : session_.make_hole(cell)) {
        refuse(*refused);
        return;
    }
    show_session();
    say(cribs_broken_since(unread));
}

// What the message line says of the cribs a change made unreadable: those no grille with the
// board's holes reads now that did before it (`unread`, before the change). Empty when none.
QString Window::cribs_broken_since(const std::vector<std::size_t>& unread) const {
    std::vector<std::size_t> broken;
    for (const std::size_t i : session_.unread_cribs())
        if (std::find(unread.begin(), unread.end(), i) == unread.end()) broken.push_back(i);
    if (broken.empty()) return {};
    return (broken.size() == 1 ? tr("The crib %1 no longer reads: no grille with these holes "
                                    "reads it there.")
                               : tr("The cribs %1 no longer read: no grille with these holes "
                                    "reads them there."))
        .arg(cribs_text(session_, broken));
}

void Window::on_lock_asked(const QModelIndex& index) {
    if (session_.cracking() || !index.isValid()) return;
    const int group = session_.group_of(board_->cell_at(index));
    if (board_->cell_at(index) == session_.centre_cell()) {
        refuse(tr("The centre is in no group: it is cut out or covered, and nothing moves it.")
                   .toStdString());
        return;
    }
    if (session_.is_locked(group)) {
        session_.unlock(group);
        // Its hole stays, so every crib still reads; one that reads through it is told.
        const std::vector<std::size_t> needing = session_.cribs_needing(group);
        if (needing.empty())
            say(tr("Group unlocked."));
        else
            say((needing.size() == 1
                     ? tr("Group unlocked; the crib %1 reads through its hole, so moving the "
                          "hole breaks it.")
                     : tr("Group unlocked; the cribs %1 read through its hole, so moving the "
                          "hole breaks them."))
                    .arg(cribs_text(session_, needing)));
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
    say(tr("Crib placed: %1 locked.")
            .arg(counted(std::get<int>(placed), tr("group"), tr("groups"))));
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

void Window::show_key() {
    // A key typed and not yet applied is the user's: it stays until it is applied.
    if (key_edit_->isModified()) return;
    QString key;
    // While the board holds what the key entered last gave, the field shows that key as it was
    // typed, so that the diagnosis's faults in its writing can be found in it, unless another
    // notation is chosen.
    const std::optional<Notation> chosen = chosen_notation();
    const auto entered = session_.entered_key_text();
    if (entered && (!chosen || *chosen == session_.entered_key_notation())) {
        key = QString::fromStdU16String(*entered);
    } else if (session_.has_cryptogram() && session_.grille().hole_count() > 0) {
        // In the notation chosen, or in bits when that one cannot write this grille.
        auto text = session_.key_text(chosen_notation().value_or(Notation::bits));
        if (!text) text = session_.key_text(Notation::bits);
        if (text) key = QString::fromStdU16String(*text);
    }
    if (key_edit_->text() != key) key_edit_->setText(key);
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
