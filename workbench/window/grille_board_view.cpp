#include "workbench/window/grille_board_view.h"

#include <QKeyEvent>
#include <algorithm>

namespace velmar::workbench {

GrilleBoardView::GrilleBoardView(QWidget* parent) : BoardView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The current cell is framed by the focus rectangle; a selection colour would hide
    // the open cells' own.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, QColor(110, 110, 110, 90));
    colours.setColor(QPalette::HighlightedText, palette().color(QPalette::Text));
    setPalette(colours);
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

void GrilleBoardView::leaveEvent(QEvent* event) {
    emit hovered(QModelIndex());
    BoardView::leaveEvent(event);
}

}  // namespace velmar::workbench
