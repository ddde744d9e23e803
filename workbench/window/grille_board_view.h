#pragma once

#include "window/widgets/board_view.h"

namespace velmar::workbench {

// The board view of the workbench: one cell at a time is current (the arrows move it, an
// outline marks it while the board has the focus),
// Space or a click asks for a hole there (or to cover it again), L asks to lock or unlock its
// group, and the group under the mouse is reported as it moves.
class GrilleBoardView : public BoardView {
    Q_OBJECT
public:
    explicit GrilleBoardView(QWidget* parent = nullptr);

    // The whole board with its frame: the layout gives it that much when it has the room.
    QSize sizeHint() const override;

signals:
    void hole_asked(const QModelIndex& index);
    void lock_asked(const QModelIndex& index);
    void hovered(const QModelIndex& index);  // invalid when the mouse left the board

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The current cell, while the board has the focus, is outlined over what the cells paint.
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace velmar::workbench
