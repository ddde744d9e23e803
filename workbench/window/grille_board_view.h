#pragma once

#include "window/widgets/board_view.h"

namespace velmar::workbench {

// The board view of the workbench: one cell at a time is current (the arrows move it, an
// outline marks it while the board has the focus),
// Space or a click asks for a hole there (or to cover it again), L asks to lock or unlock its
// group, and the group under the mouse is reported as it moves.
//
// Its cells are square. It fits its board to the space it is given (BoardArea) with cells of
// smallest_cell to largest_fitted_cell pixels, or keeps the size a zoom chose, when a board
// larger than its space scrolls. The letters are drawn at about 0.6 of the cell, never below
// smallest_letters pixels.
class GrilleBoardView : public BoardView {
    Q_OBJECT
public:
    static constexpr int smallest_cell = 18;
    static constexpr int smallest_letters = 11;
    static constexpr int largest_fitted_cell = 56;
    static constexpr int largest_cell = 96;
    // Room for the largest board, 30 x 30 cells, at the smallest cell.
    static constexpr int largest_side = 30;

    explicit GrilleBoardView(QWidget* parent = nullptr);

    // The whole board with its frame at the cell size shown.
    QSize sizeHint() const override;
    // The whole board with its frame at `cell` pixels a cell; before a cryptogram, the space
    // of 6 x 6 empty cells.
    QSize board_size(int cell) const;
    // The cell size that shows the whole board in `space`, within the fitted sizes.
    int fitting_cell(QSize space) const;

    int cell_size() const { return cell_; }
    bool fitting() const { return fitting_; }
    void set_cell_size(int cell);
    void zoom_in();
    void zoom_out();
    void zoom_to_fit();

signals:
    void hole_asked(const QModelIndex& index);
    void lock_asked(const QModelIndex& index);
    void hovered(const QModelIndex& index);  // invalid when the mouse left the board
    // A zoom asked for another cell size, or for fitting again.
    void zoom_changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The current cell, while the board has the focus, is outlined over what the cells paint.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSize cells_shown() const;
    int frame_size() const;

    int cell_ = 0;
    bool fitting_ = true;
};

}  // namespace velmar::workbench
