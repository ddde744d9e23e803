#pragma once

#include <QRegion>
#include <QTableView>

#include "engine/board.h"

namespace velmar {

// The visible board shows fixed 35 x 24 cells with grid lines, no headers and
// no editing.
// The engine's selection never scrolls it, and repaint_changes() paints at once
// only the cells changed since the last call and the old and new selection.
class BoardView : public QTableView {
    Q_OBJECT
public:
    static constexpr int column_width = 35;
    static constexpr int row_height = 24;

    explicit BoardView(QWidget* parent = nullptr);

    // An area reaching beyond the board is cut to it.
    void select_cells(const CellRect& area);
    void repaint_changes();

protected:
    void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                     const QList<int>& roles = QList<int>()) override;

private:
    QRect area_rect(const QModelIndex& top_left, const QModelIndex& bottom_right) const;
    QRect selection_rect() const;

    QRegion dirty_;
};

}  // namespace velmar
