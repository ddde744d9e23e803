#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "analysis/conventions.h"
#include "analysis/turning_grille.h"

namespace velmar::workbench {

class Session;

// The cryptogram on the S x S board, one block at a time: each cell shows its letter and,
// as its background (board_colours.h), whether it is open in the position shown, whether its
// group is locked or at fault in the grille, and whether the mouse is over its group; an odd
// board's centre shows whether it is cut out and which position reads it. While a
// crack runs, the best grille so far can be shown in place of the session's.
class CryptogramBoard : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CryptogramBoard(const Session& session, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // After any change of the session: the size, the letters and the colours are read anew.
    void session_changed();

    int block() const { return block_; }
    void set_block(int block);
    int position() const { return position_; }
    void set_position(int position);
    // The group under the mouse, or -1.
    void set_hovered_group(int group);
    // The grille a crack holds best so far, a key at start 0 read under `convention`; none
    // shows the session's grille again.
    void show_live(const analysis::Grille& grille, const analysis::Convention& convention);
    void end_live();
    bool showing_live() const { return live_.has_value(); }

    int cell_at(const QModelIndex& index) const;
    QModelIndex index_of(int cell) const;

private:
    struct Live {
        analysis::Grille grille;
        analysis::Convention convention;
    };
    void recolour();
    void all_cells_changed();

    const Session& session_;
    int side_ = 0;
    int block_ = 0;
    int position_ = 0;
    int hovered_group_ = -1;
    // An odd board's centre: whether the grille shown cuts it out, and the position reading it.
    bool centre_cut_ = false;
    int centre_read_at_ = 0;
    std::optional<Live> live_;
    // Per cell, computed once per change rather than on every paint.
    std::vector<bool> open_;
    std::vector<bool> locked_;
    std::vector<bool> without_hole_;
    std::vector<bool> several_holes_;
};

}  // namespace velmar::workbench
