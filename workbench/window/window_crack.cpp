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
#include "workbench/window/crack_words.h"
#include "workbench/window/cryptogram_board.h"
#include "workbench/window/reading_view.h"
#include "workbench/window/window.h"

namespace velmar::workbench {

void Window::on_crack() {
    if (session_.cracking()) return;
    // The controls are read once, here; the search works from this copy.
    CrackSettings settings;
    settings.language = session_.language();
    settings.automatic = automatic_check_->isChecked();
    settings.limits.threads = threads_spin_->value();
    settings.limits.seed = static_cast<std::uint64_t>(seed_spin_->value());
    settings.limits.max_restarts = static_cast<std::uint64_t>(restarts_spin_->value());
    // Called on the worker's thread: the rest is done on the window's.
    auto finished = [this] {
        // Queued, so on_crack_ended() runs from the window's event loop. Even a search that ends
        // at once is handled only after on_crack() has returned and the view is set up.
        QMetaObject::invokeMethod(this, &Window::on_crack_ended, Qt::QueuedConnection);
    };
    // A refusal comes before anything is cleared, so the earlier readings, plot and text stay as
    // they were.
    if (auto refused = session_.start_crack(settings, std::move(finished))) {
        refuse(*refused);
        return;
    }
    language_told_ = !settings.language.has_value();
    // Emptied so that the first text found counts as new in poll_crack() and is shown, even if the
    // previous crack ended on the same one.
    live_text_.clear();
    diagnosis_view_->setPlainText(
        tr("Cracking: the board shows the best grille so far and the reading what it reads."));
    animate_button_->setChecked(false);
    readings_list_->clear();
    crack_plot_->set_history({});
    crack_plot_->set_caption(std::nullopt, false);
    // Started before the timer, so that the first poll already measures from the start of this
    // crack.
    crack_clock_.start();
    crack_timer_.start();
    show_cracking(true);
    say(tr("Cracking…"));
}

void Window::on_stop() {
    if (!session_.cracking()) return;
    // This only asks the search to stop. The controls stay as they are until on_crack_ended()
    // collects the result.
    session_.stop_crack();
    say(tr("Stopping: the best grille so far stays on the board."));
}

void Window::poll_crack() {
    // Either condition is enough: on_crack_ended() polls before it stops the timer, so its last
    // poll gets through even if the session no longer counts as cracking.
    if (!session_.cracking() && !crack_timer_.isActive()) return;
    // One poll, one clock reading: the plot's caption and the status line show the same.
    const double seconds = static_cast<double>(crack_clock_.elapsed()) / 1000;
    const CrackLive live = session_.poll_crack(seconds);
    crack_plot_->set_history(session_.crack_history());
    // Until a grille is scored, the board and the reading keep what they showed before.
    if (!live.found) {
        crack_plot_->set_caption(std::nullopt, false);
        crack_status_label_->setText(
            tr("%1, no grille scored yet").arg(crack_words::restarts(live.restarts)));
        return;
    }
    crack_plot_->set_caption(CrackSample{seconds, live.score, live.restarts}, false);
    board_->show_live(live.grille, live.convention);
    // Setting the HTML lays the whole text out again and loses the scroll position and selection,
    // so at some 30 polls a second it is done only when the text has changed.
    if (live.text != live_text_) {
        live_text_ = live.text;
        text_view_->setHtml(reading_html(live_text_, session_, std::nullopt));
    }
    crack_status_label_->setText(tr("Searching: %1 in %2, best score %3")
                                     .arg(crack_words::restarts(live.restarts),
                                          crack_words::seconds(seconds),
                                          crack_words::score(live.score)));
    emit crack_progressed();
}

void Window::on_crack_ended() {
    // A last poll, so that the plot ends where the search did.
    poll_crack();
    crack_timer_.stop();
    // The session has to take in the result before the steps below: show_take_reading() asks
    // whether it is still cracking, and the readings and the report are read from it.
    const bool found = session_.finish_crack();
    board_->end_live();
    show_cracking(false);
    show_readings();
    const auto& report = session_.report();
    if (!found || !report) {
        // Draws the session's own state again, in place of whatever the polls left in the view.
        show_session();
        crack_plot_->set_caption(std::nullopt, false);
        crack_status_label_->clear();
        refuse("The crack stopped before any grille was scored.");
        emit crack_finished();
        return;
    }
    // Once ended, every number is the report's: the search's own restarts, seconds and score,
    // which the plot's last point and caption show too.
    const CrackSample answer{report->seconds, report->score, report->restarts};
    // A copy, so the closing point is added to what the plot shows and not to the session's
    // history.
    std::vector<CrackSample> history = session_.crack_history();
    history.push_back(answer);
    crack_plot_->set_history(std::move(history));
    crack_plot_->set_caption(answer, true);
    crack_status_label_->setText(
        tr("%1 in %2, score %3, %4")
            .arg(crack_words::restarts(report->restarts), crack_words::seconds(report->seconds),
                 crack_words::score(report->score), crack_words::confidence(*report)));
    const QString doubt = crack_words::doubt(*report, session_.readings());
    const auto& hold = session_.crack_hold();
    // Without a hold the best reading is on the board already. With one the board keeps its grille
    // until the question is answered with Yes.
    bool taken = !hold.has_value();
    if (hold) {
        // Both reasons can hold at once, so they are gathered and asked as one question.
        QStringList why;
        if (hold->board_score)
            why << tr("The crack's best reading scores %1, worse than the %2 of the grille on "
                      "the board.")
                       .arg(crack_words::score(report->score),
                            crack_words::score(*hold->board_score));
        if (hold->unsure)
            why << tr("The crack is not sure of its best reading: %1.")
                       .arg(crack_words::confidence(*report));
        if (!doubt.isEmpty()) why << doubt;
        why << tr(
            "Replace the board's grille with it? Either way the crack's readings stay "
            "listed, to take by hand.");
        // A window closed while the crack ran asks nothing: its work was saved or let go.
        if (isVisible() && ask_replace(why.join(u' ')) == QMessageBox::Yes) {
            // The best reading is the first in the list.
            session_.take_reading(0);
            taken = true;
        }
    }
    // Comes after the question, so that one refresh shows whichever grille was kept.
    show_session();
    if (taken) {
        say(doubt.isEmpty() ? tr("Crack ended: its best reading is on the board.")
                            : tr("Crack ended: its best reading is on the board. %1").arg(doubt));
    } else {
        say(
            tr("Crack ended: the board keeps its grille; the crack's readings are listed, to "
               "take by hand."));
    }
    // Sent last, as on the failing path above, so that a listener finds the view and the message
    // line in their final state.
    emit crack_finished();
}

// A question that has been set replaces the dialog altogether. In the dialog No is the default, so
// pressing Enter keeps the board's grille.
QMessageBox::StandardButton Window::ask_replace(const QString& why) {
    if (ask_replace_) return ask_replace_(why);
    return QMessageBox::question(this, tr("Replace the grille?"), why,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

void Window::on_reading_chosen(int row) {
    // A list without a current item gives row -1. It is turned away before the cast, which would
    // make it a huge index.
    if (session_.cracking() || row < 0 ||
        static_cast<std::size_t>(row) >= session_.readings().size())
        return;
    const GrilleReading& reading = session_.readings()[static_cast<std::size_t>(row)];
    // Made before take_reading(), since the reference points into a list the session owns.
    const QString name = crack_words::reading_name(reading.convention);
    // Both must match: the same grille read under another convention is a different reading.
    if (reading.key == session_.grille() && reading.convention == session_.convention()) {
        say(tr("The reading %1 is on the board already.").arg(name));
        return;
    }
    session_.take_reading(static_cast<std::size_t>(row));
    show_session();
    say(tr("Took the reading %1.").arg(name));
}

void Window::show_take_reading() {
    // Depends on the crack and on the selection, so it is called again whenever either is changed
    // here.
    take_reading_button_->setEnabled(!session_.cracking() && readings_list_->currentRow() >= 0 &&
                                     readings_list_->count() > 0);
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
    // The loop has just enabled every control it lists, so the rule of show_sizes() is applied
    // again: a single board offers no choice.
    if (!cracking) size_combo_->setEnabled(size_combo_->count() > 1);
    for (QAction* action : {open_text_action_, open_work_action_, undo_action_, redo_action_})
        action->setEnabled(!cracking);
    // Likewise for undo and redo, which the loop enabled whether or not there is a step to take.
    if (!cracking) {
        undo_action_->setEnabled(session_.can_undo());
        redo_action_->setEnabled(session_.can_redo());
    }
    show_take_reading();
}

}  // namespace velmar::workbench
