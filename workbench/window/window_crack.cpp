// The crack on its worker thread, as the window starts, watches and ends it.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

#include "workbench/window/crack_plot.h"
#include "workbench/window/cryptogram_board.h"
#include "workbench/window/reading_view.h"
#include "workbench/window/window.h"

namespace velmar::workbench {

void Window::on_crack() {
    if (session_.cracking()) return;
    CrackSettings settings;
    settings.language = session_.language();
    settings.automatic = automatic_check_->isChecked();
    settings.limits.threads = threads_spin_->value();
    settings.limits.seed = static_cast<std::uint64_t>(seed_spin_->value());
    settings.limits.max_restarts = static_cast<std::uint64_t>(restarts_spin_->value());
    // Called on the worker's thread: the rest is done on the window's.
    auto finished = [this] {
        QMetaObject::invokeMethod(this, &Window::on_crack_ended, Qt::QueuedConnection);
    };
    if (auto refused = session_.start_crack(settings, std::move(finished))) {
        refuse(*refused);
        return;
    }
    language_told_ = !settings.language.has_value();
    live_text_.clear();
    diagnosis_view_->setPlainText(
        tr("Cracking: the board shows the best grille so far and the reading what it reads."));
    animate_button_->setChecked(false);
    readings_list_->clear();
    crack_plot_->set_history({});
    crack_clock_.start();
    crack_timer_.start();
    show_cracking(true);
    say(tr("Cracking…"));
}

void Window::on_stop() {
    if (!session_.cracking()) return;
    session_.stop_crack();
    say(tr("Stopping: the best grille so far stays on the board."));
}

void Window::poll_crack() {
    if (!session_.cracking() && !crack_timer_.isActive()) return;
    const CrackLive live = session_.poll_crack(static_cast<double>(crack_clock_.elapsed()) / 1000);
    crack_plot_->set_history(session_.crack_history());
    if (!live.found) {
        crack_status_label_->setText(
            tr("%1 restarts, no grille scored yet").arg(static_cast<qulonglong>(live.restarts)));
        return;
    }
    board_->show_live(live.grille, live.convention);
    if (live.text != live_text_) {
        live_text_ = live.text;
        text_view_->setHtml(reading_html(live_text_, session_, std::nullopt));
    }
    crack_status_label_->setText(tr("%1 restarts, best score %2")
                                     .arg(static_cast<qulonglong>(live.restarts))
                                     .arg(live.score, 0, 'f', 3));
    emit crack_progressed();
}

void Window::on_crack_ended() {
    // A last poll, so that the plot ends where the search did.
    poll_crack();
    crack_timer_.stop();
    const bool found = session_.finish_crack();
    board_->end_live();
    show_cracking(false);
    show_readings();
    show_session();
    if (found) {
        const auto& report = session_.report();
        if (report)
            crack_status_label_->setText(tr("%1 restarts in %2 s, score %3, confidence %4 %")
                                             .arg(static_cast<qulonglong>(report->restarts))
                                             .arg(report->seconds, 0, 'f', 1)
                                             .arg(report->score, 0, 'f', 3)
                                             .arg(report->confidence * 100, 0, 'f', 1));
        say(tr("Crack ended: its best reading is on the board."));
    } else {
        refuse("The crack stopped before any grille was scored.");
    }
    emit crack_finished();
}

void Window::on_reading_chosen(int row) {
    if (session_.cracking() || row < 0 ||
        static_cast<std::size_t>(row) >= session_.readings().size())
        return;
    session_.take_reading(static_cast<std::size_t>(row));
    show_session();
    say(tr("Reading %1 taken.").arg(row + 1));
}

void Window::show_cracking(bool cracking) {
    crack_button_->setEnabled(!cracking);
    stop_button_->setEnabled(cracking);
    // While the search runs the work stays as it was when it began.
    for (QWidget* control : std::initializer_list<QWidget*>{
             use_cryptogram_button_, open_text_button_, size_combo_, turn_combo_, start_spin_,
             reverse_check_, language_combo_, apply_key_button_, place_crib_button_,
             remove_crib_button_, clear_holes_button_, threads_spin_, seed_spin_, restarts_spin_,
             automatic_check_, readings_list_})
        control->setEnabled(!cracking);
    if (!cracking) size_combo_->setEnabled(size_combo_->count() > 1);
    for (QAction* action : {open_text_action_, open_work_action_, undo_action_, redo_action_})
        action->setEnabled(!cracking);
    if (!cracking) {
        undo_action_->setEnabled(session_.can_undo());
        redo_action_->setEnabled(session_.can_redo());
    }
}

}  // namespace velmar::workbench
