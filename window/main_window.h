#pragma once

#include <QWidget>
#include <memory>

#include "engine/board.h"
#include "engine/controls.h"
#include "engine/grille_cipher.h"
#include "engine/random_source.h"
#include "window/anchors.h"
#include "window/board_model.h"
#include "window/control_names.h"
#include "window/run_pacer.h"
#include "window/widgets/board_view.h"

class QLabel;
class QPushButton;
class QSlider;

namespace velmar {

class ClickableImage;
class MemoField;
class SourceField;

// The main window holds every control with its handlers and counters. It is the
// engine's Controls, so a run reads its inputs from the controls and writes its
// results into them and onto the visible board.
class MainWindow : public QWidget, public Controls {
    Q_OBJECT
public:
    // These are the layout's client area at 96 dpi and the smallest one, which
    // is the outer minimum of 725 x 652 less a frame of 8 px at the sides and the
    // bottom and a title bar of 30 px.
    static constexpr QSize design_client{709, 614};
    static constexpr QSize minimum_outer{725, 652};
    static constexpr QSize frame_allowance{16, 38};

    // Without a random source the window makes its own, seeded from
    // std::random_device; without a clock its runs wait on the event loop. A
    // given one must outlive the window.
    explicit MainWindow(RandomSource* random = nullptr, PacerClock* clock = nullptr,
                        QWidget* parent = nullptr);

    int table_width() const override;
    void set_table_width(int n) override;
    int animation_speed() const override;
    std::u16string text(Field field) const override;
    void set_text(Field field, std::u16string_view text) override;
    void append_text(Field field, std::u16string_view text) override;
    Board& table_block() override { return visible_board_; }
    void select(const CellRect& area) override;
    void repaint_board() override;
    [[nodiscard]] bool wait(int milliseconds) override;

    bool run_in_progress() const { return run_in_progress_; }

private slots:
    // The controls' handlers are private: tests and tools act through the
    // controls, a click or a key, as a user does.
    void show_initial_state();
    void on_size_changed();
    void on_speed_changed();
    void update_source_counter();
    void on_source_changed();
    void on_key_changed();
    void on_cryptogram_changed();
    void on_author_image_clicked();
    void on_encrypt_clicked();
    void on_decrypt_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class RunGuard;

    void build_controls();
    void raise_change_events(QSlider* slider, void (MainWindow::*handler)());
    void set_counter(QLabel* label, const QString& text);

    // The cipher's state and the visible board come first: C++ destroys members
    // in reverse order, so the view and its model go before the board they show.
    // The other controls are children that QWidget deletes after the members.
    GrilleCipher cipher_;
    Board visible_board_{5, 5};
    BoardModel board_model_{visible_board_, this};
    BoardView board_view_{this};
    RunPacer pacer_;
    bool run_in_progress_ = false;
    AnchoredPlacement placement_{design_client};

    QLabel* title_label_ = nullptr;
    QLabel* size_label_ = nullptr;
    QLabel* speed_label_ = nullptr;
    QLabel* source_label_ = nullptr;
    QLabel* key_label_ = nullptr;
    QLabel* cryptogram_label_ = nullptr;
    ClickableImage* author_image_ = nullptr;
    QLabel* version_image_ = nullptr;
    QSlider* size_slider_ = nullptr;
    QSlider* speed_slider_ = nullptr;
    SourceField* source_field_ = nullptr;
    QPushButton* encrypt_button_ = nullptr;
    QPushButton* decrypt_button_ = nullptr;
    MemoField* cryptogram_field_ = nullptr;
    MemoField* key_field_ = nullptr;
};

}  // namespace velmar
