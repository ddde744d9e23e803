#pragma once

#include <QAbstractTableModel>

#include "engine/board.h"

namespace velmar {

// Presents an engine board to a view and follows its changes: resizes become
// row and column insertions or removals, so a selection model stays valid, and
// changed cells become dataChanged. The board outlives the model.
class BoardModel : public QAbstractTableModel, public BoardObserver {
    Q_OBJECT
public:
    explicit BoardModel(Board& board, QObject* parent = nullptr);
    ~BoardModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void board_about_to_resize(int columns, int rows) override;
    void board_resized() override;
    void cells_changed(const CellRect& area) override;

private:
    enum class Resize { none, insert_columns, remove_columns, insert_rows, remove_rows, reset };

    Board& board_;
    Resize resize_ = Resize::none;
};

}  // namespace velmar
