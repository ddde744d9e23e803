/*
 * Builds the main window around one session and writes the session's state back into the controls.
 * show_session() is the full refresh, made of smaller steps that each read the session or the
 * board model again instead of keeping a copy. The steps for the size, convention and block
 * controls hold back signals, so that a refresh is not taken for a choice by the user. The
 * constructor makes the panels and actions before it connects them and shows the session for the
 * first time. Closing settles unsaved work first and only then stops a running crack.
 */
#include "workbench/window/window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include "workbench/core/sentence.h"
#include "workbench/window/board_area.h"
#include "workbench/window/board_colours.h"
#include "workbench/window/crack_plot.h"
#include "workbench/window/crack_words.h"
#include "workbench/window/cryptogram_board.h"
#include "workbench/window/cryptogram_edit.h"
#include "workbench/window/grille_board_view.h"
#include "workbench/window/reading_view.h"

namespace velmar::workbench {

namespace {

// The length is passed on because a string_view need not end in a null character.
QString text_of(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

Window::Window(std::filesystem::path program_dir, QWidget* parent)
    : QMainWindow(parent), session_(std::move(program_dir)) {
    setObjectName(QStringLiteral("workbench_window"));
    setAccessibleName(tr("Velmar grille workbench"));
    // Qt puts an asterisk in place of [*] while the window is marked as modified, which
    // show_session() does from session_.modified().
    setWindowTitle(tr("Velmar grille workbench[*]"));
    board_ = new CryptogramBoard(session_, this);

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(build_board_panel(), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(build_cryptogram_panel());
    right->addWidget(build_key_panel());
    right->addWidget(build_crack_panel());
    right->addWidget(build_reading_panel(), 1);
    auto* right_panel = new QWidget;
    right_panel->setLayout(right);
    right->setContentsMargins(0, 0, 0, 0);
    right_panel->setMinimumWidth(470);
    // Both columns stretch alike, but this one ends at 620 pixels, so a wider window gives the
    // rest of its width to the board.
    right_panel->setMaximumWidth(620);
    columns->addWidget(right_panel, 1);
    auto* outer = new QWidget;
    auto* rows = new QVBoxLayout(outer);
    rows->addWidget(central, 1);
    message_label_ = new QLabel;
    message_label_->setObjectName(QStringLiteral("message_label"));
    message_label_->setAccessibleName(tr("Message"));
    message_label_->setWordWrap(true);
    message_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two lines, whatever the message: a long one neither grows the window nor moves the
    // panels (the whole of it is the label's tooltip).
    message_label_->setFixedHeight(2 * message_label_->fontMetrics().lineSpacing() + 2);
    message_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rows->addWidget(message_label_);
    setCentralWidget(outer);
    // Comes before show_session(), which sets undo_action_ and redo_action_ and would find them
    // null.
    build_actions();
    set_tab_order();

    animation_timer_.setInterval(700);
    // The board is polled at most about 30 times a second while a crack runs.
    crack_timer_.setInterval(33);
    connect_controls();
    show_session();
    // Runs after show_session(), because it counts the boards that show_sizes() has put in
    // size_combo_.
    show_cracking(false);
    // Within a 1280 x 800 screen with room for the window's frame and title.
    resize(1240, 740);
    // The work begins with a cryptogram.
    cryptogram_edit_->setFocus();
}

Window::~Window() {
    crack_timer_.stop();
    // Stops the search; the session's destruction waits for its thread.
    session_.stop_crack();
}

// The board is told of the change first, since show_blocks() and show_position() take their values
// from it. The readings list and the crack plot are left alone: they belong to the last crack and
// are filled where it starts and ends.
void Window::show_session() {
    board_->session_changed();
    fit_board_view();
    show_sizes();
    show_convention();
    show_legend();
    show_blocks();
    show_position();
    show_diagnosis();
    show_key();
    show_cribs();
    text_view_->setHtml(reading_html(session_));
    const int text_size = static_cast<int>(session_.cryptogram().size());
    // Positions count from 0, so 100 letters allow a crib at up to 99; with no cryptogram the
    // maximum stays at 0 instead of -1.
    crib_position_spin_->setMaximum(std::max(text_size - 1, 0));
    // The same rule as in show_cracking(): a refresh during a search must not enable undo or redo
    // again.
    undo_action_->setEnabled(session_.can_undo() && !session_.cracking());
    redo_action_->setEnabled(session_.can_redo() && !session_.cracking());
    setWindowModified(session_.modified());
}

// The view is as large as its board, centred in the space it has: fitted to it, or as large
// as the zoom made it, when a board larger than that space scrolls.
void Window::fit_board_view() {
    board_area_->place_view();
}

void Window::show_sizes() {
    // Clearing and refilling the list changes its current index, which would otherwise be
    // signalled as a newly chosen size.
    const QSignalBlocker blocker(size_combo_);
    size_combo_->clear();
    // Stays -1 when no fit has the session's side, which leaves the combo box without a selection.
    int current = -1;
    for (const Fit& fit : session_.fits()) {
        // The item is not added yet, so the count so far is the index it is about to get.
        if (fit.side == session_.side()) current = size_combo_->count();
        // "10 x 10 (size 5)" for an even board, "7 x 7" for an odd one.
        QString board = tr("%1 x %1").arg(fit.side);
        if (fit.side % 2 == 0) board += QLatin1Char(' ') + tr("(size %1)").arg(fit.side / 2);
        size_combo_->addItem(fit.blocks == 1 ? tr("%1, 1 block").arg(board)
                                             : tr("%1, %2 blocks").arg(board).arg(fit.blocks),
                             fit.side);
    }
    size_combo_->setCurrentIndex(current);
    // With one board or none there is nothing to choose.
    size_combo_->setEnabled(size_combo_->count() > 1);
}

void Window::show_convention() {
    const Convention& convention = session_.convention();
    // The blockers last until the function returns. Without them the first control set could
    // signal a change while the others still show the former convention.
    const QSignalBlocker turn(turn_combo_);
    const QSignalBlocker start(start_spin_);
    const QSignalBlocker reverse(reverse_check_);
    const QSignalBlocker centre(centre_combo_);
    const QSignalBlocker language(language_combo_);
    // The index stands for the turn, so the combo box must list clockwise first; the centre's
    // combo box below likewise needs the first position at index 0.
    turn_combo_->setCurrentIndex(convention.turn == analysis::Turn::clockwise ? 0 : 1);
    start_spin_->setValue(convention.start);
    reverse_check_->setChecked(convention.reverse);
    centre_combo_->setCurrentIndex(convention.centre == analysis::Centre::first ? 0 : 1);
    centre_combo_->setVisible(session_.has_centre());
    centre_label_->setVisible(session_.has_centre());
    // Index 0 stands for no chosen language, so the languages follow one place later: all[2] is
    // shown at index 3. A language missing from the list also falls back to 0.
    int language_index = 0;
    if (const auto chosen = session_.language()) {
        const auto all = solver::all_languages();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == *chosen) language_index = static_cast<int>(i) + 1;
    }
    language_combo_->setCurrentIndex(language_index);
}

void Window::show_legend() {
    const auto swatch = [](const QColor& colour, const QString& meaning) {
        return QStringLiteral("<span style='color:%1'>■</span> %2").arg(colour.name(), meaning);
    };
    QStringList items{swatch(board_colour::open, tr("open")),
                      swatch(board_colour::open_locked, tr("open, locked")),
                      swatch(board_colour::locked, tr("locked")),
                      swatch(board_colour::several_holes, tr("several holes")),
                      swatch(board_colour::without_hole, tr("no hole"))};
    if (session_.has_centre())
        items << swatch(board_colour::centre_cut, tr("centre cut out"))
              << swatch(board_colour::centre_covered, tr("covered"));
    legend_label_->setText(items.join(QStringLiteral(" &nbsp; ")));
}

void Window::show_blocks() {
    const QSignalBlocker blocker(block_combo_);
    const int blocks = session_.blocks();
    // The names depend only on the number of blocks, so a step to another block keeps the list and
    // just moves the index below.
    if (block_combo_->count() != blocks) {
        block_combo_->clear();
        // At once: a text of 1 MB on a board of size 2 has 65,536 blocks.
        QStringList names;
        names.reserve(blocks);
        for (int b = 0; b < blocks; ++b)
            names << tr("Block %1 of %2").arg(b + 1).arg(blocks);
        block_combo_->addItems(names);
    }
    block_combo_->setCurrentIndex(board_->block());
    block_combo_->setVisible(blocks > 1);
}

void Window::show_position() {
    position_label_->setText(tr("Position %1 of 4").arg(board_->position() + 1));
}

void Window::show_diagnosis() {
    if (!session_.has_cryptogram()) {
        diagnosis_view_->setPlainText(
            tr("Paste a cryptogram and use it: its letters fill the board."));
        return;
    }
    // A cut-out centre is counted among the holes, so a grille with that hole alone still passes
    // for one without holes.
    const int centre_holes = session_.grille().centre_cut() ? 1 : 0;
    // An entered key goes on to the list of faults even when it opens no hole, so that its user
    // learns what is wrong with it.
    if (session_.grille().hole_count() == centre_holes && !session_.holds_entered_key()) {
        diagnosis_view_->setPlainText(
            tr("No holes yet: click a letter to open it in the position shown, type a key, "
               "place a crib or crack."));
        return;
    }
    // The same list the message line counts when a key is applied.
    const std::vector<std::string> faults = session_.faults();
    if (faults.empty()) {
        diagnosis_view_->setPlainText(tr("The grille is valid: every group has one hole."));
        return;
    }
    QStringList lines;
    for (const std::string& fault : faults)
        lines << text_of(sentence(fault));
    diagnosis_view_->setPlainText(lines.join(QLatin1Char('\n')));
}

void Window::show_readings() {
    // Rows are added in the order of session_.readings(), and on_reading_chosen() uses the row
    // number as an index into it. Sorting or filtering the rows here would make it take another
    // reading.
    readings_list_->clear();
    // Each row is named as the messages name it; its share is among the readings only.
    for (const GrilleReading& reading : session_.readings()) {
        // Runs of white space, line breaks included, become single spaces so that the text fits on
        // one row.
        QString first_words = QString::fromStdU16String(reading.text).simplified();
        if (first_words.size() > 40) first_words = first_words.left(40) + QStringLiteral("…");
        readings_list_->addItem(tr("%1: share %2, score %3: %4")
                                    .arg(crack_words::reading_name(reading.convention),
                                         crack_words::probability(reading.share),
                                         crack_words::score(reading.score), first_words));
    }
    // Clearing the list dropped its current row, so the button's state has to be worked out again.
    show_take_reading();
}

void Window::show_cribs() {
    // Remembered as a row number because clear() forgets the selection. If row 1 of three is
    // removed, row 1 is selected again and now holds the next crib; if row 2 is removed, only rows
    // 0 and 1 remain and none is selected.
    const int chosen = cribs_list_->currentRow();
    cribs_list_->clear();
    for (const Session::Crib& crib : session_.cribs())
        cribs_list_->addItem(
            tr("%1 at %2").arg(QString::fromStdU16String(crib.word)).arg(crib.position));
    if (chosen >= 0 && chosen < cribs_list_->count()) cribs_list_->setCurrentRow(chosen);
    // The list keeps its place when empty: the first crib moves no other control.
    remove_crib_button_->setEnabled(cribs_list_->count() > 0);
}

void Window::say(const QString& message) {
    // Takes away the red that an earlier refuse() may have left on the label.
    message_label_->setStyleSheet(QString());
    message_label_->setText(message);
    message_label_->setToolTip(message);
}

void Window::refuse(const std::string& message) {
    message_label_->setStyleSheet(QStringLiteral("color: rgb(255, 140, 130);"));
    message_label_->setText(text_of(message));
    // Set from the label, so the tooltip holds the decoded text in full even where the two lines
    // cut it off.
    message_label_->setToolTip(message_label_->text());
}

void Window::closeEvent(QCloseEvent* event) {
    // Asked before anything is stopped: when the answer is to stay, the animation and the crack go
    // on undisturbed.
    if (!save_if_wanted()) {
        event->ignore();
        return;
    }
    animation_timer_.stop();
    if (session_.cracking()) {
        // With the timer off and the search ended, the last poll that on_crack_ended() asks for
        // returns at once.
        crack_timer_.stop();
        session_.stop_crack();
    }
    event->accept();
}

}  // namespace velmar::workbench
