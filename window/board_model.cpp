/*
 * Adapts the engine's board to Qt's table model. Reads go straight to the board, so no cell text
 * is copied and kept here. Changes come the other way, through the observer calls: a resize is
 * announced before the board changes and completed afterwards, with resize_ carrying the chosen
 * kind between the two calls, and changed cells are passed on as dataChanged.
 */
#include "window/board_model.h"

#include <QColor>
#include <algorithm>
#include <utility>

#include "window/text_conversion.h"

namespace velmar {

BoardModel::BoardModel(Board& board, QObject* parent) : QAbstractTableModel(parent), board_(board) {
    board_.set_observer(this);
}

BoardModel::~BoardModel() {
    // The board outlives the model, so it must not keep a pointer to a destroyed observer.
    board_.set_observer(nullptr);
}

// The table is flat: a valid parent is a cell, and cells have no children.
int BoardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : board_.row_count();
}

int BoardModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : board_.column_count();
}

QVariant BoardModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    // The board takes the column first, the reverse of Qt's row and column order.
    const std::u16string& text = board_.cell(index.column(), index.row());
    switch (role) {
        case Qt::DisplayRole:
            return to_qstring(text);
        case Qt::AccessibleTextRole:
            // Read out as what it means, not as three block characters.
            if (is_masked(text)) return QStringLiteral("covered");
            if (text.empty()) return QStringLiteral("empty");
            return to_qstring(text);
        case Qt::AccessibleDescriptionRole:
            return QStringLiteral("row %1, column %2").arg(index.row() + 1).arg(index.column() + 1);
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
            // A covered cell shows as one solid block: its three block glyphs in
            // the colour of the cell itself. Selected, it shows them in the
            // highlight's text colour.
            if (is_masked(text)) return QColor(78, 78, 78);
            return {};
        default:
            return {};
    }
}

Qt::ItemFlags BoardModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Must run while the board still has its old size, since Qt wants each begin call before the
// change. Growing from 5 to 8 columns with the rows unchanged announces new columns 5 to 7;
// shrinking back announces the removal of the same three.
void BoardModel::board_about_to_resize(int columns, int rows) {
    const int old_columns = board_.column_count();
    const int old_rows = board_.row_count();
    // One insertion or removal covers a single direction, so a change in both resets the model,
    // which also clears a view's selection.
    if (columns != old_columns && rows != old_rows) {
        resize_ = Resize::reset;
        beginResetModel();
    } else if (columns > old_columns) {
        resize_ = Resize::insert_columns;
        beginInsertColumns({}, old_columns, columns - 1);
    } else if (columns < old_columns) {
        resize_ = Resize::remove_columns;
        beginRemoveColumns({}, columns, old_columns - 1);
    } else if (rows > old_rows) {
        resize_ = Resize::insert_rows;
        beginInsertRows({}, old_rows, rows - 1);
    } else if (rows < old_rows) {
        resize_ = Resize::remove_rows;
        beginRemoveRows({}, rows, old_rows - 1);
    } else {
        resize_ = Resize::none;
    }
}

void BoardModel::board_resized() {
    // Each begin call needs its matching end call. The exchange clears the pending kind first, so
    // a repeated call ends nothing twice.
    switch (std::exchange(resize_, Resize::none)) {
        case Resize::insert_columns:
            endInsertColumns();
            break;
        case Resize::remove_columns:
            endRemoveColumns();
            break;
        case Resize::insert_rows:
            endInsertRows();
            break;
        case Resize::remove_rows:
            endRemoveRows();
            break;
        case Resize::reset:
            endResetModel();
            break;
        case Resize::none:
            break;
    }
}

void BoardModel::cells_changed(const CellRect& area) {
    // The area may reach beyond the size shown; only its visible part matters.
    const int right = std::min(area.right, board_.column_count() - 1);
    const int bottom = std::min(area.bottom, board_.row_count() - 1);
    // Nothing visible is left when the area starts past the last column or row: on a 5-column
    // board, left 6 exceeds the clamped right of 4.
    if (area.left > right || area.top > bottom) return;
    // A cell's text decides its colours too (a covered cell is a solid block).
    emit dataChanged(
        index(area.top, area.left), index(bottom, right),
        {Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::AccessibleTextRole});
}

}  // namespace velmar
