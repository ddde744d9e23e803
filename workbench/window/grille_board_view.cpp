#include "workbench/window/grille_board_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "workbench/window/board_colours.h"

namespace velmar::workbench {

namespace {

// Paints each cell in its own colours only: neither the selection's tint nor the style's
// focus frame covers them, since the view draws its own cursor.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

}  // namespace

GrilleBoardView::GrilleBoardView(QWidget* parent) : BoardView(parent) {
    // No selection: its tint would cover the cells' own colours; the cursor is drawn instead.
    setSelectionMode(QAbstractItemView::NoSelection);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new CellDelegate(this));
    connect(this, &QAbstractItemView::clicked, this, &GrilleBoardView::hole_asked);
    connect(this, &QAbstractItemView::entered, this, &GrilleBoardView::hovered);
    connect(this, &QAbstractItemView::viewportEntered, this,
            [this] { emit hovered(QModelIndex()); });
}

QSize GrilleBoardView::sizeHint() const {
    const int rows = model() ? model()->rowCount() : 0;
    const int columns = model() ? model()->columnCount() : 0;
    const int frame = 2 * frameWidth() + 1;
    return {std::max(columns, 6) * column_width + frame, std::max(rows, 6) * row_height + frame};
}

void GrilleBoardView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    if (event->modifiers() == Qt::NoModifier && current.isValid()) {
        if (event->key() == Qt::Key_Space) {
            emit hole_asked(current);
            return;
        }
        if (event->key() == Qt::Key_L) {
            emit lock_asked(current);
            return;
        }
    }
    BoardView::keyPressEvent(event);
}

void GrilleBoardView::paintEvent(QPaintEvent* event) {
    BoardView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid()) return;
    // Inside the cell's own rectangle, which is what the view repaints when the cell changes.
    const QRect cell = visualRect(current);
    if (cell.width() <= 2 * (board_colour::cursor_band + 2) ||
        cell.height() <= 2 * (board_colour::cursor_band + 2))
        return;
    QPainter painter(viewport());
    const auto frame = [&painter](const QRect& outer, int width, const QColor& colour) {
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
        painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width),
                         colour);
        painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
        painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()),
                         colour);
    };
    frame(cell, 1, board_colour::cursor_edge);
    frame(cell.adjusted(1, 1, -1, -1), board_colour::cursor_band, board_colour::cursor_outline);
}

void GrilleBoardView::focusInEvent(QFocusEvent* event) {
    BoardView::focusInEvent(event);
    if (currentIndex().isValid()) viewport()->update(visualRect(currentIndex()));
}

void GrilleBoardView::focusOutEvent(QFocusEvent* event) {
    BoardView::focusOutEvent(event);
    if (currentIndex().isValid()) viewport()->update(visualRect(currentIndex()));
}

void GrilleBoardView::leaveEvent(QEvent* event) {
    emit hovered(QModelIndex());
    BoardView::leaveEvent(event);
}

}  // namespace velmar::workbench
