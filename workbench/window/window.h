#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "workbench/core/session.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;

namespace velmar::workbench {

class BoardArea;
class CrackPlot;
class CryptogramBoard;
class CryptogramEdit;
class GrilleBoardView;

// The workbench's window is a view of one Session: the board on the left with its position
// stepper and the key's diagnosis, the cryptogram, the convention, the key, the cribs, the
// crack and the reading on the right. Every control acts on the session and the whole view is
// then read back from it; a change the session refuses shows its reason on the message line
// and changes nothing.
class Window : public QMainWindow {
    Q_OBJECT
public:
    // `program_dir` is where the language files are looked for when installed.
    explicit Window(std::filesystem::path program_dir = {}, QWidget* parent = nullptr);
    ~Window() override;

    Session& session() { return session_; }
    const Session& session() const { return session_; }
    CryptogramBoard& board() { return *board_; }

    // Where the file dialogs and the question on closing are asked; tests answer them.
    enum class FileUse { open_text, open_work, save_work, print };
    using FileChooser = std::function<QString(FileUse)>;
    using UnsavedQuestion = std::function<QMessageBox::StandardButton()>;
    void set_file_chooser(FileChooser chooser) { choose_file_ = std::move(chooser); }
    void set_unsaved_question(UnsavedQuestion question) { ask_unsaved_ = std::move(question); }
    // Asked before a crack's best reading replaces a grille of the board's own that reads
    // better, or when the crack is not sure of it; `why` says which. Yes replaces it.
    using ReplaceQuestion = std::function<QMessageBox::StandardButton(const QString& why)>;
    void set_replace_question(ReplaceQuestion question) { ask_replace_ = std::move(question); }

    // Reads a text file into the cryptogram editor and takes it; refused when it is neither
    // UTF-8 nor UTF-16 with its byte-order mark (decode_text_file), or larger than
    // max_text_file bytes.
    static constexpr qint64 max_text_file = 1 << 20;
    bool open_text_file(const QString& path);
    bool open_work_file(const QString& path);
    bool save_work_file(const QString& path);
    bool print_sheet(const QString& path);

signals:
    // A poll of the running crack showed a scored grille.
    void crack_progressed();
    // A crack ended and its result, if any, is on the board.
    void crack_finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Building (window_layout.cpp).
    QWidget* build_board_panel();
    QWidget* build_cryptogram_panel();
    QWidget* build_key_panel();
    QWidget* build_crack_panel();
    QWidget* build_reading_panel();
    void build_actions();
    void connect_controls();
    // Tab walks the controls in reading order, panel by panel; set once the panels are built
    // so that it does not hang on how they are laid out.
    void set_tab_order();

    // Showing the session (window.cpp).
    void show_session();
    void show_convention();
    void fit_board_view();
    void show_sizes();
    void show_legend();
    void show_blocks();
    void show_diagnosis();
    void show_readings();
    void show_cribs();
    void show_position();
    void say(const QString& message);
    void refuse(const std::string& message);

    // Editing (window_edit.cpp).
    bool on_cryptogram_used();
    bool take_cryptogram(const std::u16string& text);
    void show_key();
    QString cribs_broken_since(const std::vector<std::size_t>& unread) const;
    void on_open_text();
    void on_size_chosen(int index);
    void on_convention_changed();
    void on_language_chosen(int index);
    void on_key_entered();
    void on_clear_holes();
    void on_hole_asked(const QModelIndex& index);
    void on_lock_asked(const QModelIndex& index);
    void on_hovered(const QModelIndex& index);
    void on_crib_placed();
    void on_crib_removed();
    void on_undo();
    void on_redo();
    void step_position(int quarter_turns);
    void on_animate(bool running);

    // Breaking (window_crack.cpp).
    void on_crack();
    void on_stop();
    void poll_crack();
    void on_crack_ended();
    void on_reading_chosen(int row);
    void show_take_reading();
    QMessageBox::StandardButton ask_replace(const QString& why);
    void show_cracking(bool cracking);

    // Out (window_out.cpp).
    std::optional<Notation> chosen_notation() const;
    void on_copy_key();
    void on_copy_text();
    void on_copy_report();
    void on_print();
    std::string print_refusal() const;
    void on_save_work();
    void on_open_work();
    bool save_if_wanted();
    QString choose_file(FileUse use);

    Session session_;
    CryptogramBoard* board_ = nullptr;
    FileChooser choose_file_;
    UnsavedQuestion ask_unsaved_;
    ReplaceQuestion ask_replace_;
    QString work_path_;
    bool language_told_ = true;  // the last crack's language was told from the letters

    // The board panel.
    BoardArea* board_area_ = nullptr;
    GrilleBoardView* board_view_ = nullptr;
    QComboBox* block_combo_ = nullptr;
    QLabel* position_label_ = nullptr;
    QLabel* legend_label_ = nullptr;
    QPushButton* position_back_button_ = nullptr;
    QPushButton* position_next_button_ = nullptr;
    QPushButton* animate_button_ = nullptr;
    QPushButton* clear_holes_button_ = nullptr;
    QPlainTextEdit* diagnosis_view_ = nullptr;
    QTimer animation_timer_;

    // The cryptogram and its convention.
    CryptogramEdit* cryptogram_edit_ = nullptr;
    QPushButton* use_cryptogram_button_ = nullptr;
    QPushButton* open_text_button_ = nullptr;
    // The boards the cryptogram fills, by side (its items' data).
    QComboBox* size_combo_ = nullptr;
    QComboBox* turn_combo_ = nullptr;
    QSpinBox* start_spin_ = nullptr;
    QCheckBox* reverse_check_ = nullptr;
    // Where a cut-out centre is read (first or last position); shown on odd boards only.
    QComboBox* centre_combo_ = nullptr;
    QLabel* centre_label_ = nullptr;
    QComboBox* language_combo_ = nullptr;

    // The key and the cribs.
    QLineEdit* key_edit_ = nullptr;
    QComboBox* notation_combo_ = nullptr;
    QPushButton* apply_key_button_ = nullptr;
    QPushButton* copy_key_button_ = nullptr;
    QLineEdit* crib_edit_ = nullptr;
    QSpinBox* crib_position_spin_ = nullptr;
    QPushButton* place_crib_button_ = nullptr;
    QListWidget* cribs_list_ = nullptr;
    QPushButton* remove_crib_button_ = nullptr;

    // The crack.
    QPushButton* crack_button_ = nullptr;
    QPushButton* stop_button_ = nullptr;
    QSpinBox* threads_spin_ = nullptr;
    QSpinBox* seed_spin_ = nullptr;
    QSpinBox* restarts_spin_ = nullptr;
    QCheckBox* automatic_check_ = nullptr;
    CrackPlot* crack_plot_ = nullptr;
    QLabel* crack_status_label_ = nullptr;
    QListWidget* readings_list_ = nullptr;
    QPushButton* take_reading_button_ = nullptr;
    QTimer crack_timer_;
    QElapsedTimer crack_clock_;
    std::u16string live_text_;  // the reading last shown while the crack runs

    // The reading and the message line.
    QTextEdit* text_view_ = nullptr;
    QPushButton* copy_text_button_ = nullptr;
    QPushButton* copy_report_button_ = nullptr;
    QLabel* message_label_ = nullptr;

    QAction* undo_action_ = nullptr;
    QAction* redo_action_ = nullptr;
    QAction* open_text_action_ = nullptr;
    QAction* open_work_action_ = nullptr;
    QAction* save_work_action_ = nullptr;
    QAction* print_action_ = nullptr;
    QAction* copy_key_action_ = nullptr;
    QAction* copy_text_action_ = nullptr;
    QAction* copy_report_action_ = nullptr;
    QAction* quit_action_ = nullptr;
    QAction* zoom_in_action_ = nullptr;
    QAction* zoom_out_action_ = nullptr;
    QAction* zoom_fit_action_ = nullptr;
};

}  // namespace velmar::workbench
