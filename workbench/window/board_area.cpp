/*
 * Keeps the board view centred in the space around it. A resize and a zoom change both end in
 * place_view, which settles the cell size before it computes the geometry from it.
 */
#include "workbench/window/board_area.h"

#include <QStyle>

#include "workbench/window/grille_board_view.h"

namespace velmar::workbench {

BoardArea::BoardArea(GrilleBoardView* view, QWidget* parent) : QWidget(parent), view_(view) {
    view_->setParent(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(view_, &GrilleBoardView::zoom_changed, this, &BoardArea::place_view);
}

void BoardArea::place_view() {
    if (view_->fitting()) view_->set_cell_size(view_->fitting_cell(size()));
    // Each dimension is capped on its own, so a board too wide but not too high loses only width.
    const QSize shown = view_->board_size(view_->cell_size()).boundedTo(size());
    const QRect where = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, shown, rect());
    if (view_->geometry() != where) view_->setGeometry(where);
}

QSize BoardArea::sizeHint() const {
    return minimumSizeHint();
}

QSize BoardArea::minimumSizeHint() const {
    // At cell size 0 only the width that does not grow with the cells is left.
    const int side = GrilleBoardView::largest_side * GrilleBoardView::smallest_cell +
                     view_->board_size(0).width();
    return {side, side};
}

void BoardArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place_view();
}

}  // namespace velmar::workbench
