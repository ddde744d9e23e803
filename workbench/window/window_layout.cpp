// The window's controls and how they are laid out.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>

#include "workbench/window/board_area.h"
#include "workbench/window/board_colours.h"
#include "workbench/window/crack_plot.h"
#include "workbench/window/cryptogram_board.h"
#include "workbench/window/cryptogram_edit.h"
#include "workbench/window/grille_board_view.h"
#include "workbench/window/reading_view.h"
#include "workbench/window/window.h"

namespace velmar::workbench {

namespace {

// Every control is found by its object name and read out by its accessible name.
template <typename Control>
Control* named(Control* control, const char* object_name, const QString& accessible_name) {
    // Hands back the same pointer with its own type, so a control can be created, named and stored
    // in its member in one expression. It sets no parent: a control made here belongs to nobody
    // until its layout is placed in a widget.
    control->setObjectName(QString::fromLatin1(object_name));
    control->setAccessibleName(accessible_name);
    return control;
}

// Has no parent yet; the layout it is added to passes it to the panel. A button made here and put
// in no layout would be neither shown inside the window nor freed with it.
QPushButton* button(const QString& text, const char* object_name, const QString& accessible) {
    return named(new QPushButton(text), object_name, accessible);
}

QSpinBox* spin(int low, int high, int value, const char* object_name, const QString& accessible) {
    auto* box = named(new QSpinBox, object_name, accessible);
    // The range comes before the value because a spin box forces a value into the range it has at
    // that moment, and a new one has 0 to 99.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// A panel's frame with narrow margins: the window fits a 1280 x 800 screen.
QGroupBox* panel_box(const QString& title, QLayout* layout) {
    // The callers pass an empty layout and fill it afterwards. Once the box has the layout,
    // whatever is added to it, directly or through a nested row, becomes a child of the box and is
    // freed with it.
    auto* box = new QGroupBox(title);
    layout->setContentsMargins(6, 4, 6, 6);
    box->setLayout(layout);
    return box;
}

// The height of `lines` lines of text in a framed view.
int lines_high(const QWidget* view, int lines) {
    // The 12 pixels are added once, whatever the number of lines: with a line spacing of 16, three
    // lines give 60. The font is measured when this is called, so a later change of font does not
    // alter a height already set.
    return lines * view->fontMetrics().lineSpacing() + 12;
}

// Lays the widgets out from left to right in the order given. With `stretch_after` the spare width
// gathers behind them, so a widget the caller adds later stands at the right edge. Without it,
// callers give the width to one widget by its index, as in `setStretch(0, 1)` for the first.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets, bool stretch_after = false) {
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    if (stretch_after) layout->addStretch(1);
    return layout;
}

}  // namespace

// The panel is returned without a parent and the caller must place it. `board_` has to exist
// before this runs, since the view takes it as its model here.
QWidget* Window::build_board_panel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);

    board_view_ = named(new GrilleBoardView, "board_view", tr("Board"));
    board_view_->setModel(board_);
    // The area is built around the view, and it is the area that goes into the layout. Its stretch
    // of 1 gives it the height left over, as the diagnosis below stops growing at six lines.
    board_area_ = named(new BoardArea(board_view_), "board_area", tr("Board space"));
    layout->addWidget(board_area_, 1);

    block_combo_ = named(new QComboBox, "block_combo", tr("Block shown"));
    // Its width from the longest name there can be, not from measuring every one of them.
    block_combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    block_combo_->setMinimumContentsLength(20);  // "Block 65536 of 65536"
    // Its list opens without measuring every block's name either.
    if (auto* list = qobject_cast<QListView*>(block_combo_->view()))
        list->setUniformItemSizes(true);
    position_back_button_ = button(tr("◀"), "position_back_button", tr("Previous position"));
    position_back_button_->setToolTip(tr("A quarter turn back"));
    position_label_ = named(new QLabel, "position_label", tr("Position"));
    // A least width keeps the button after the label in its place while the texts shown fit within
    // 90 pixels.
    position_label_->setMinimumWidth(90);
    position_label_->setAlignment(Qt::AlignCenter);
    position_next_button_ = button(tr("▶"), "position_next_button", tr("Next position"));
    position_next_button_->setToolTip(tr("A quarter turn on"));
    animate_button_ = button(tr("Animate"), "animate_button", tr("Animate the turns"));
    // Checkable, so that the button holds the running state itself: each press flips it, and
    // `on_animate` starts or stops the timer to match.
    animate_button_->setCheckable(true);
    clear_holes_button_ = button(tr("Clear holes"), "clear_holes_button", tr("Clear holes"));
    clear_holes_button_->setToolTip(tr("Closes every hole that is not locked"));
    auto* stepper = row({block_combo_, position_back_button_, position_label_,
                         position_next_button_, animate_button_},
                        true);
    // Added after the row's stretch, which sets it at the right edge, apart from the controls that
    // only change what is shown.
    stepper->addWidget(clear_holes_button_);
    layout->addLayout(stepper);

    legend_label_ = named(new QLabel, "legend_label", tr("Colours of the board"));
    layout->addWidget(legend_label_);

    diagnosis_view_ = named(new QPlainTextEdit, "diagnosis_view", tr("Diagnosis of the grille"));
    diagnosis_view_->setReadOnly(true);
    diagnosis_view_->setMinimumHeight(lines_high(diagnosis_view_, 3));
    diagnosis_view_->setMaximumHeight(lines_high(diagnosis_view_, 6));
    diagnosis_view_->setPlaceholderText(tr("The grille's faults are listed here."));
    layout->addWidget(diagnosis_view_);
    return panel;
}

// Builds the text field with its two buttons, then a form for the board's size, the turning
// convention and the language. The handlers read several of these combo boxes by row number, so
// the order of their items carries meaning and a translation may change only the wording.
QWidget* Window::build_cryptogram_panel() {
    auto* layout = new QVBoxLayout;
    auto* box = panel_box(tr("Cryptogram"), layout);
    cryptogram_edit_ = named(new CryptogramEdit, "cryptogram_edit", tr("Cryptogram"));
    cryptogram_edit_->setPlaceholderText(tr("Paste the cryptogram here; white space is left out."));
    cryptogram_edit_->setMinimumHeight(lines_high(cryptogram_edit_, 3));
    cryptogram_edit_->setMaximumHeight(lines_high(cryptogram_edit_, 6));
    use_cryptogram_button_ =
        button(tr("Use cryptogram"), "use_cryptogram_button", tr("Use cryptogram"));
    open_text_button_ = button(tr("Open text…"), "open_text_button", tr("Open a text file"));
    // The buttons beside the field, one above the other.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(use_cryptogram_button_);
    buttons->addWidget(open_text_button_);
    // The stretch takes the height below the two buttons, which keeps them together at the top
    // beside the taller field.
    buttons->addStretch(1);
    auto* field_row = new QHBoxLayout;
    field_row->addWidget(cryptogram_edit_, 1);
    field_row->addLayout(buttons);
    layout->addLayout(field_row);

    auto* form = new QFormLayout;
    // Left empty here. `on_size_chosen` takes the side from the chosen item's data and not from
    // its text, so whatever fills the box must store the side as an integer with each item.
    size_combo_ = named(new QComboBox, "size_combo", tr("Board"));
    // An odd board's centre rule shares the board's row, where the board box leaves room.
    centre_combo_ = named(new QComboBox, "centre_combo", tr("Centre read in"));
    // `on_convention_changed` reads row 0 as `Centre::first` and any other row as `Centre::last`,
    // so these two must keep their order.
    centre_combo_->addItems({tr("first"), tr("last")});
    centre_combo_->setToolTip(
        tr("The position that reads the letter of an odd board's cut-out centre"));
    centre_label_ = new QLabel(tr("centre read"));
    centre_label_->setBuddy(centre_combo_);
    auto* board_row = row({size_combo_, centre_label_, centre_combo_});
    board_row->setStretch(0, 1);
    form->addRow(tr("Board"), board_row);
    // Row 0 has to be clockwise: `on_convention_changed` goes by the row and takes any other as
    // counterclockwise.
    turn_combo_ = named(new QComboBox, "turn_combo", tr("Turning direction"));
    turn_combo_->addItem(tr("clockwise"));
    turn_combo_->addItem(tr("counterclockwise"));
    // Four quarter turns bring the board back to where it began, so 0 to 3 covers every start.
    // `on_hole_asked` adds the position shown to it and `key_cell` keeps the remainder by four:
    // start 3 at position 2 is 5 turns, the same as 1.
    start_spin_ = spin(0, 3, 0, "start_spin", tr("Start position"));
    start_spin_->setToolTip(tr("Quarter turns of the key before the first position"));
    reverse_check_ = named(new QCheckBox(tr("reversed")), "reverse_check", tr("Text reversed"));
    reverse_check_->setToolTip(tr("The whole text is written backwards"));
    auto* convention =
        row({turn_combo_, new QLabel(tr("start")), start_spin_, reverse_check_}, true);
    form->addRow(tr("Turn"), convention);
    language_combo_ = named(new QComboBox, "language_combo", tr("Language"));
    // Holds row 0, which `on_language_chosen` turns into no fixed language. The languages
    // therefore begin at row 1, and row n stands for entry n - 1 of `all_languages()`; another
    // item put in before them, or a sorted list, would select the wrong language.
    language_combo_->addItem(tr("auto"));
    for (solver::Language language : solver::all_languages()) {
        const std::string_view name = solver::language_name(language);
        // The length is passed along because a string view need not end in a null character.
        language_combo_->addItem(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    form->addRow(tr("Language"), language_combo_);
    layout->addLayout(form);
    return box;
}

// Builds the key row, the row for a new crib and the list of cribs placed, in one form whose label
// column lines them up.
QWidget* Window::build_key_panel() {
    auto* form = new QFormLayout;
    auto* box = panel_box(tr("Key and cribs"), form);
    // This field both takes a key and shows the board's. Typing marks it modified, and `show_key`
    // then leaves it alone; `on_key_entered` clears the mark once the key is applied, and
    // `setText` clears it too.
    key_edit_ = named(new QLineEdit, "key_edit", tr("Key"));
    key_edit_->setPlaceholderText(tr("bits, numbers or digits"));
    notation_combo_ = named(new QComboBox, "notation_combo", tr("Key notation"));
    notation_combo_->addItems({tr("auto"), tr("bits"), tr("numbers"), tr("digits")});
    apply_key_button_ = button(tr("Apply key"), "apply_key_button", tr("Apply key"));
    copy_key_button_ = button(tr("Copy key"), "copy_key_button", tr("Copy key"));
    copy_key_button_->setToolTip(
        tr("Copies the grille's key in the notation chosen (bits for auto)"));
    auto* key_row = row({key_edit_, notation_combo_, apply_key_button_, copy_key_button_});
    key_row->setStretch(0, 1);
    form->addRow(tr("Key"), key_row);

    crib_edit_ = named(new QLineEdit, "crib_edit", tr("Crib word"));
    crib_edit_->setPlaceholderText(tr("a word known to be in the text"));
    // The range is 0 to 0 at first, so the box can hold nothing but 0 until the range is widened.
    crib_position_spin_ = spin(0, 0, 0, "crib_position_spin", tr("Crib position"));
    crib_position_spin_->setToolTip(tr("Where the word begins in the text, from 0"));
    place_crib_button_ = button(tr("Place crib"), "place_crib_button", tr("Place crib"));
    auto* crib_row =
        row({crib_edit_, new QLabel(tr("at")), crib_position_spin_, place_crib_button_});
    crib_row->setStretch(0, 1);
    form->addRow(tr("Crib"), crib_row);
    // `on_crib_removed` uses the current row as an index into the session's cribs, so the rows
    // must follow the session's order, one for each crib.
    cribs_list_ = named(new QListWidget, "cribs_list", tr("Cribs placed"));
    cribs_list_->setFixedHeight(lines_high(cribs_list_, 2));
    remove_crib_button_ = button(tr("Remove crib"), "remove_crib_button", tr("Remove crib"));
    remove_crib_button_->setToolTip(tr("Forgets the crib chosen; the holes it locked stay locked"));
    auto* cribs_row = row({cribs_list_, remove_crib_button_});
    cribs_row->setStretch(0, 1);
    // Without this the button would be centred against the two-line list instead of level with its
    // first row.
    cribs_row->setAlignment(remove_crib_button_, Qt::AlignTop);
    // The empty label keeps the list in the field column, under the crib field; a row added
    // without a label would span both columns.
    form->addRow(QString(), cribs_row);
    return box;
}

QWidget* Window::build_crack_panel() {
    auto* layout = new QVBoxLayout;
    auto* box = panel_box(tr("Crack"), layout);
    crack_button_ = button(tr("Crack"), "crack_button", tr("Crack"));
    stop_button_ = button(tr("Stop"), "stop_button", tr("Stop the crack"));
    // Held between 1 and 64, the limits of the box below, whatever count the system reports.
    const int processors = std::clamp(QThread::idealThreadCount(), 1, 64);
    // Starts with at most four threads: a machine with 16 processors begins at 4, one with 2 at 2.
    // The user may still choose up to 64, even beyond the processors there are.
    threads_spin_ = spin(1, 64, std::min(processors, 4), "threads_spin", tr("Threads"));
    // The upper end is the largest `int`, which is the most a `QSpinBox` can hold.
    seed_spin_ = spin(0, std::numeric_limits<int>::max(), 0, "seed_spin", tr("Seed"));
    seed_spin_->setToolTip(tr("The same seed and threads search the same way"));
    restarts_spin_ = spin(0, 1'000'000, 0, "restarts_spin", tr("Most restarts"));
    // This text replaces the number at the box's minimum, so 0 reads "no limit" while `value()`
    // still gives 0. Raising the minimum would move the text to another number.
    restarts_spin_->setSpecialValueText(tr("no limit"));
    automatic_check_ = named(new QCheckBox(tr("both ways")), "automatic_check",
                             tr("Try both directions and readings"));
    automatic_check_->setToolTip(tr("Tries both turning directions and both readings"));
    layout->addLayout(row({crack_button_, stop_button_, automatic_check_}, true));
    auto* settings = new QHBoxLayout;
    settings->addWidget(new QLabel(tr("threads")));
    settings->addWidget(threads_spin_);
    settings->addWidget(new QLabel(tr("seed")));
    settings->addWidget(seed_spin_);
    settings->addWidget(new QLabel(tr("restarts")));
    settings->addWidget(restarts_spin_);
    settings->addStretch(1);
    layout->addLayout(settings);
    crack_plot_ = named(new CrackPlot, "crack_plot", tr("Best score over time"));
    crack_plot_->setMinimumHeight(46);
    crack_plot_->setMaximumHeight(140);
    // The plot takes the panel's spare height up to its 140 pixels, and can shrink to 46 when the
    // window is low.
    layout->addWidget(crack_plot_, 1);
    crack_status_label_ = named(new QLabel, "crack_status_label", tr("Crack status"));
    // Two lines always: the line after a crack (its confidence and parts) wraps, and a line
    // that grew would move the readings below it.
    crack_status_label_->setWordWrap(true);
    crack_status_label_->setFixedHeight(2 * crack_status_label_->fontMetrics().lineSpacing() + 2);
    layout->addWidget(crack_status_label_);
    readings_list_ = named(new QListWidget, "readings_list", tr("Readings"));
    readings_list_->setMinimumHeight(lines_high(readings_list_, 3));
    readings_list_->setMaximumHeight(lines_high(readings_list_, 7));
    readings_list_->setToolTip(tr("Double-click a reading, or press Enter, to take it"));
    take_reading_button_ =
        button(tr("Take reading"), "take_reading_button", tr("Take the reading chosen"));
    // Disabled at first because the list starts empty; `show_take_reading` is called when the
    // current row changes.
    take_reading_button_->setEnabled(false);
    auto* readings_row = row({readings_list_, take_reading_button_});
    readings_row->setStretch(0, 1);
    readings_row->setAlignment(take_reading_button_, Qt::AlignTop);
    layout->addLayout(readings_row);
    return box;
}

QWidget* Window::build_reading_panel() {
    auto* layout = new QVBoxLayout;
    auto* box = panel_box(tr("Reading"), layout);
    text_view_ = named(new QTextEdit, "text_view", tr("Decryption"));
    text_view_->setReadOnly(true);
    text_view_->setMinimumHeight(lines_high(text_view_, 3));
    // Lines may break after any character, so a long run of letters without spaces fills the width
    // and needs no sideways scrolling.
    text_view_->setWordWrapMode(QTextOption::WrapAnywhere);
    layout->addWidget(text_view_, 1);
    copy_text_button_ = button(tr("Copy text"), "copy_text_button", tr("Copy text"));
    copy_report_button_ =
        button(tr("Copy report"), "copy_report_button", tr("Copy the crack's report as JSON"));
    QStringList positions;
    // Indexed by the same `q` as `quarter_colours` below, so there must be at least as many
    // ordinals as colours; a fifth colour would reach past the end of this list.
    const QStringList ordinals{tr("1st"), tr("2nd"), tr("3rd"), tr("4th")};
    for (std::size_t q = 0; q < quarter_colours.size(); ++q)
        positions << QStringLiteral("<span style='color:%1'>%2</span>")
                         .arg(quarter_colours[q].name(), ordinals[static_cast<qsizetype>(q)]);
    // The label recognises the tags and shows the text as rich text. Both places are filled by one
    // call to `arg`, so a percent sign inside the first piece could not be mistaken for the second
    // place. It has no member because its text is set once, here.
    auto* quarters =
        named(new QLabel(tr("%1 position, %2")
                             .arg(positions.join(QLatin1Char(' ')),
                                  QStringLiteral("<span style='color:%1'><s>%2</s></span>")
                                      .arg(padding_colour.name(), tr("padding")))),
              "quarters_label", tr("Colours of the reading"));
    auto* buttons = row({quarters}, true);
    buttons->addWidget(copy_text_button_);
    buttons->addWidget(copy_report_button_);
    layout->addLayout(buttons);
    return box;
}

// Makes the window's actions first and then shares them among the menus. `connect_controls` uses
// the members set here, so this must run before it.
void Window::build_actions() {
    const auto action = [this](const QString& text, const char* object_name,
                               QKeySequence shortcut = {}) {
        auto* made = new QAction(text, this);
        made->setObjectName(QString::fromLatin1(object_name));
        // A standard key with no binding on the platform gives an empty sequence, and the action
        // is then left without a shortcut.
        if (!shortcut.isEmpty()) made->setShortcut(shortcut);
        // Adding the action to the window as well lets its shortcut work there without depending
        // on the menu that shows it.
        addAction(made);
        return made;
    };
    // Has no shortcut, since the standard key for opening belongs to the work file. Two enabled
    // actions with one shortcut would be ambiguous, and neither would be triggered.
    open_text_action_ = action(tr("Open &text…"), "open_text_action");
    open_work_action_ = action(tr("&Open work…"), "open_work_action", QKeySequence::Open);
    save_work_action_ = action(tr("&Save work…"), "save_work_action", QKeySequence::Save);
    print_action_ = action(tr("&Print to PDF…"), "print_action", QKeySequence::Print);
    quit_action_ = action(tr("&Quit"), "quit_action", QKeySequence::Quit);
    undo_action_ = action(tr("&Undo"), "undo_action", QKeySequence::Undo);
    redo_action_ = action(tr("&Redo"), "redo_action", QKeySequence::Redo);
    copy_key_action_ = action(tr("Copy &key"), "copy_key_action");
    copy_text_action_ = action(tr("Copy &text"), "copy_text_action");
    copy_report_action_ = action(tr("Copy &report (JSON)"), "copy_report_action");
    zoom_in_action_ = action(tr("Zoom &in"), "zoom_in_action", QKeySequence::ZoomIn);
    // Replaces the single shortcut set just above, so the standard one is listed again. The second
    // lets the user zoom in without Shift on keyboards where plus shares a key with the equals
    // sign.
    zoom_in_action_->setShortcuts({QKeySequence::ZoomIn, QKeySequence(tr("Ctrl+="))});
    zoom_out_action_ = action(tr("Zoom &out"), "zoom_out_action", QKeySequence::ZoomOut);
    zoom_fit_action_ = action(tr("&Fit the board"), "zoom_fit_action", QKeySequence(tr("Ctrl+0")));

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addActions({open_text_action_, open_work_action_, save_work_action_});
    file->addSeparator();
    file->addAction(print_action_);
    file->addSeparator();
    file->addAction(quit_action_);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addActions({undo_action_, redo_action_});
    edit->addSeparator();
    edit->addActions({copy_key_action_, copy_text_action_, copy_report_action_});
    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addActions({zoom_in_action_, zoom_out_action_, zoom_fit_action_});
}

// Needs the controls of all the panels to be built and in the same window, because Qt can chain
// only widgets that share one.
void Window::set_tab_order() {
    // The multi-line fields pass Tab on rather than taking it as a character (the cryptogram's
    // white space is left out anyway); the read-only ones are reached and selected from by
    // keyboard too.
    for (QPlainTextEdit* field :
         std::initializer_list<QPlainTextEdit*>{cryptogram_edit_, diagnosis_view_})
        field->setTabChangesFocus(true);
    // Set apart from the loop above because `QTextEdit` is not a `QPlainTextEdit`, though both
    // offer this setting.
    text_view_->setTabChangesFocus(true);
    for (QWidget* view : std::initializer_list<QWidget*>{diagnosis_view_, text_view_})
        view->setFocusPolicy(Qt::StrongFocus);
    // `setReadOnly`, called when the panel was built, picks interaction flags of its own. These
    // must come after it, or selecting by keyboard could be lost again.
    diagnosis_view_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                             Qt::TextSelectableByKeyboard);
    text_view_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    const std::initializer_list<QWidget*> order{
        // The board panel.
        board_view_, block_combo_, position_back_button_, position_next_button_, animate_button_,
        clear_holes_button_, diagnosis_view_,
        // The cryptogram and its convention.
        cryptogram_edit_, use_cryptogram_button_, open_text_button_, size_combo_, centre_combo_,
        turn_combo_, start_spin_, reverse_check_, language_combo_,
        // The key and the cribs.
        key_edit_, notation_combo_, apply_key_button_, copy_key_button_, crib_edit_,
        crib_position_spin_, place_crib_button_, cribs_list_, remove_crib_button_,
        // The crack.
        crack_button_, stop_button_, automatic_check_, threads_spin_, seed_spin_, restarts_spin_,
        readings_list_, take_reading_button_,
        // The reading.
        text_view_, copy_text_button_, copy_report_button_};
    // There is no control before the first, so the first round makes no link. The links then run
    // in order, board view to block box, block box to back button, each starting from the control
    // just placed; a new control belongs in the list where Tab should reach it.
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// Joins the controls to the handlers, which change the session or the board and then show the
// result. It must run once, after the panels and actions exist: a second run would add a second
// set of connections, and one click on Next would turn the board twice.
void Window::connect_controls() {
    connect(use_cryptogram_button_, &QPushButton::clicked, this, &Window::on_cryptogram_used);
    connect(open_text_button_, &QPushButton::clicked, this, &Window::on_open_text);
    connect(open_text_action_, &QAction::triggered, this, &Window::on_open_text);
    // `activated` is sent only when the user picks an item, so the code can set a combo box to
    // match the session without calling the handler back.
    connect(size_combo_, &QComboBox::activated, this, &Window::on_size_chosen);
    connect(turn_combo_, &QComboBox::activated, this, &Window::on_convention_changed);
    // A spin box and a check box also signal when code sets them. `on_convention_changed` returns
    // at once if the controls already agree with the session's convention, which ends such a call.
    connect(start_spin_, &QSpinBox::valueChanged, this, &Window::on_convention_changed);
    connect(reverse_check_, &QCheckBox::toggled, this, &Window::on_convention_changed);
    connect(centre_combo_, &QComboBox::activated, this, &Window::on_convention_changed);
    connect(language_combo_, &QComboBox::activated, this, &Window::on_language_chosen);
    connect(key_edit_, &QLineEdit::returnPressed, this, &Window::on_key_entered);
    // Choosing a notation rewrites the key field and leaves the grille as it is; a key typed but
    // not yet applied stays in the field.
    connect(notation_combo_, &QComboBox::activated, this, &Window::show_key);
    connect(apply_key_button_, &QPushButton::clicked, this, &Window::on_key_entered);
    connect(clear_holes_button_, &QPushButton::clicked, this, &Window::on_clear_holes);
    connect(board_view_, &GrilleBoardView::hole_asked, this, &Window::on_hole_asked);
    connect(board_view_, &GrilleBoardView::lock_asked, this, &Window::on_lock_asked);
    connect(board_view_, &GrilleBoardView::hovered, this, &Window::on_hovered);
    // The row is passed on as the block's number, so the box must list the blocks in order,
    // beginning with block 0.
    connect(block_combo_, &QComboBox::activated, this,
            [this](int block) { board_->set_block(block); });
    // `step_position` adds 4 before taking the remainder, so a step back from position 0 gives (0
    // - 1 + 4) % 4 = 3 and never a negative position.
    connect(position_back_button_, &QPushButton::clicked, this, [this] { step_position(-1); });
    connect(position_next_button_, &QPushButton::clicked, this, [this] { step_position(1); });
    // `toggled` follows the checked state however it changes, so unchecking the button from code
    // stops the timer too.
    connect(animate_button_, &QPushButton::toggled, this, &Window::on_animate);
    // Each tick is the same step as the Next button, going from position 3 round to 0, until the
    // timer is stopped.
    connect(&animation_timer_, &QTimer::timeout, this, [this] { step_position(1); });
    connect(crib_edit_, &QLineEdit::returnPressed, this, &Window::on_crib_placed);
    // Return is heard from the line edit inside the spin box, found as its child because the
    // accessor for it is protected. It lets the user place a crib from either field.
    connect(crib_position_spin_->findChild<QLineEdit*>(), &QLineEdit::returnPressed, this,
            &Window::on_crib_placed);
    connect(place_crib_button_, &QPushButton::clicked, this, &Window::on_crib_placed);
    connect(remove_crib_button_, &QPushButton::clicked, this, &Window::on_crib_removed);
    connect(undo_action_, &QAction::triggered, this, &Window::on_undo);
    connect(redo_action_, &QAction::triggered, this, &Window::on_redo);
    connect(crack_button_, &QPushButton::clicked, this, &Window::on_crack);
    connect(stop_button_, &QPushButton::clicked, this, &Window::on_stop);
    // The crack is followed by polling: each tick calls `poll_crack` in the window's own thread,
    // where controls may be changed.
    connect(&crack_timer_, &QTimer::timeout, this, &Window::poll_crack);
    // A click only chooses a reading; a double-click, Enter or the button takes it.
    connect(readings_list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { on_reading_chosen(readings_list_->row(item)); });
    connect(readings_list_, &QListWidget::currentRowChanged, this, [this] { show_take_reading(); });
    // The row is -1 when no reading is current, so `on_reading_chosen` must be ready for that as
    // well as for a row of the list.
    connect(take_reading_button_, &QPushButton::clicked, this,
            [this] { on_reading_chosen(readings_list_->currentRow()); });
    connect(copy_key_button_, &QPushButton::clicked, this, &Window::on_copy_key);
    connect(copy_key_action_, &QAction::triggered, this, &Window::on_copy_key);
    connect(copy_text_button_, &QPushButton::clicked, this, &Window::on_copy_text);
    connect(copy_text_action_, &QAction::triggered, this, &Window::on_copy_text);
    connect(copy_report_button_, &QPushButton::clicked, this, &Window::on_copy_report);
    connect(copy_report_action_, &QAction::triggered, this, &Window::on_copy_report);
    connect(print_action_, &QAction::triggered, this, &Window::on_print);
    connect(save_work_action_, &QAction::triggered, this, &Window::on_save_work);
    connect(open_work_action_, &QAction::triggered, this, &Window::on_open_work);
    // Closes the window rather than ending the application directly, so the close event is still
    // sent and can be refused.
    connect(quit_action_, &QAction::triggered, this, &QWidget::close);
    // The three zoom actions go straight to the view, with no handler of the window between them.
    connect(zoom_in_action_, &QAction::triggered, board_view_, &GrilleBoardView::zoom_in);
    connect(zoom_out_action_, &QAction::triggered, board_view_, &GrilleBoardView::zoom_out);
    connect(zoom_fit_action_, &QAction::triggered, board_view_, &GrilleBoardView::zoom_to_fit);
}

}  // namespace velmar::workbench
