#include "window/widgets/board_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace velmar {

BoardView::BoardView(QWidget* parent) : QTableView(parent) {
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(column_width);
    verticalHeader()->setDefaultSectionSize(row_height);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the board for the next control instead of walking its cells.
    setTabKeyNavigation(false);
}

void BoardView::select_cells(const CellRect& area) {
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !model()) return;
    dirty_ += selection_rect();
    const int right = std::min(area.right, model()->columnCount() - 1);
    const int bottom = std::min(area.bottom, model()->rowCount() - 1);
    if (area.left > right || area.top > bottom || area.left < 0 || area.top < 0) {
        selection->clearSelection();
        return;
    }
    // Through the selection model alone: setCurrentIndex would scroll to the cell.
    const QItemSelection cells(model()->index(area.top, area.left), model()->index(bottom, right));
    selection->select(cells, QItemSelectionModel::ClearAndSelect);
    dirty_ += selection_rect();
}

void BoardView::repaint_changes() {
    const QRegion region = dirty_.intersected(viewport()->rect());
    dirty_ = QRegion();
    if (!region.isEmpty()) viewport()->repaint(region);
}

void BoardView::dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                            const QList<int>& roles) {
    QTableView::dataChanged(top_left, bottom_right, roles);
    dirty_ += area_rect(top_left, bottom_right);
}

QRect BoardView::area_rect(const QModelIndex& top_left, const QModelIndex& bottom_right) const {
    if (!top_left.isValid() || !bottom_right.isValid()) return {};
    // One pixel more to the right and below takes in the cells' own grid lines,
    // and no more: the view paints every cell whose section the region touches,
    // so a pixel to the left or above would paint the neighbours too.
    return visualRect(top_left).united(visualRect(bottom_right)).adjusted(0, 0, 1, 1);
}

QRect BoardView::selection_rect() const {
    const QItemSelectionModel* selection = selectionModel();
    if (!selection) return {};
    QRect rect;
    for (const QItemSelectionRange& range : selection->selection())
        rect = rect.united(area_rect(range.topLeft(), range.bottomRight()));
    return rect;
}

}  // namespace velmar
