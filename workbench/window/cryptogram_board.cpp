/*
 * Serves the session's cryptogram to a table view as a square of side_ x side_ cells, one block at
 * a time. Letters are read from the session on each request, but the colours come from per-cell
 * flags that recolour() works out in advance. A setter stores its value, calls recolour() if the
 * flags depend on it, then tells the views through all_cells_changed(). The session is held by
 * reference, so it must outlive the board, and session_changed() has to follow each change to it
 * or the flags and the side go stale.
 */
#include "workbench/window/cryptogram_board.h"

#include <QBrush>
#include <QFont>

#include "workbench/core/session.h"
#include "workbench/window/board_colours.h"

namespace velmar::workbench {

CryptogramBoard::CryptogramBoard(const Session& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {
    session_changed();
}

int CryptogramBoard::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : side_;
}

int CryptogramBoard::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : side_;
}

int CryptogramBoard::cell_at(const QModelIndex& index) const {
    return index.row() * side_ + index.column();
}

QModelIndex CryptogramBoard::index_of(int cell) const {
    // Without a board there is no side to divide by, so the index is invalid.
    if (side_ == 0) return {};
    return index(cell / side_, cell % side_);
}

QVariant CryptogramBoard::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || side_ == 0) return {};
    const int cell = cell_at(index);
    const auto at = static_cast<std::size_t>(cell);
    switch (role) {
        case Qt::DisplayRole: {
            // Blocks follow one another in the cryptogram, side * side letters each: on a 6 x 6
            // board, cell 7 of block 2 is letter 2 * 36 + 7 = 79. Cells past the end of the text
            // stay blank.
            const std::size_t letter =
                static_cast<std::size_t>(block_) * static_cast<std::size_t>(side_ * side_) + at;
            const std::u16string& cryptogram = session_.cryptogram();
            if (letter >= cryptogram.size()) return {};
            return QString(QChar(cryptogram[letter]));
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::BackgroundRole: {
            // The centre is settled before the group colours and takes no hover tint here. When it
            // is open in the position shown, it passes this test and is coloured like any other
            // open cell.
            if (cell == session_.centre_cell() && !open_[at]) {
                // A covered centre is hatched, as no position ever reads it.
                if (!centre_cut_) return QBrush(board_colour::centre_covered, Qt::BDiagPattern);
                return board_colour::centre_cut;
            }
            // The order of the tests is the order of precedence: an open cell shows as open even
            // if its group is at fault, and a fault hides a lock. A locked cell at fault is still
            // told by its bold, underlined letter.
            QColor colour;
            if (open_[at])
                colour = locked_[at] ? board_colour::open_locked : board_colour::open;
            else if (several_holes_[at])
                colour = board_colour::several_holes;
            else if (without_hole_[at])
                colour = board_colour::without_hole;
            else if (locked_[at])
                colour = board_colour::locked;
            // The test for 0 or more comes first, so that -1, for no group, cannot match a cell
            // that has none. A coloured cell is lightened to keep its meaning, and a plain one
            // takes the hover colour.
            const bool hovered = hovered_group_ >= 0 && session_.group_of(cell) == hovered_group_;
            if (hovered) colour = colour.isValid() ? colour.lighter(135) : board_colour::hovered;
            if (!colour.isValid()) return {};
            return colour;
        }
        case Qt::ForegroundRole:
            if (open_[at]) return QColor(Qt::white);
            return {};
        case Qt::FontRole:
            if (locked_[at]) {
                QFont font;
                font.setBold(true);
                font.setUnderline(true);
                return font;
            }
            return {};
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole: {
            const QString place =
                QStringLiteral("row %1, column %2").arg(index.row() + 1).arg(index.column() + 1);
            if (cell != session_.centre_cell()) return place;
            if (!centre_cut_)
                return QStringLiteral("the centre, %1: covered, never read (it holds a null)")
                    .arg(place);
            return QStringLiteral("the centre, %1: cut out, read in the %2 position")
                .arg(place,
                     centre_read_at_ == 0 ? QStringLiteral("first") : QStringLiteral("last"));
        }
        default:
            return {};
    }
}

void CryptogramBoard::session_changed() {
    const int side = session_.side();
    // Another side changes the row and column counts, which views learn only from a model reset.
    // The block and the hovered group belonged to the old board and are dropped; the position is
    // kept, as it means the same on a board of any size.
    if (side != side_) {
        beginResetModel();
        side_ = side;
        block_ = 0;
        hovered_group_ = -1;
        recolour();
        endResetModel();
        return;
    }
    // The side can stay the same while the text gets shorter, which may leave the shown block past
    // the end.
    if (block_ >= session_.blocks()) block_ = 0;
    recolour();
    all_cells_changed();
}

void CryptogramBoard::set_block(int block) {
    if (block == block_ || block < 0 || block >= session_.blocks()) return;
    block_ = block;
    all_cells_changed();
}

void CryptogramBoard::set_position(int position) {
    // A turning grille has four positions, counted here from 0 to 3.
    if (position == position_ || position < 0 || position > 3) return;
    position_ = position;
    recolour();
    all_cells_changed();
}

void CryptogramBoard::set_hovered_group(int group) {
    // The flags do not depend on the hover, which data() tests itself, so a repaint is enough.
    if (group == hovered_group_) return;
    hovered_group_ = group;
    all_cells_changed();
}

void CryptogramBoard::show_live(const analysis::Grille& grille,
                                const analysis::Convention& convention) {
    // The same grille shown again costs neither a recount nor a repaint.
    if (live_ && live_->grille == grille && live_->convention == convention) return;
    live_ = Live{grille, convention};
    recolour();
    all_cells_changed();
}

void CryptogramBoard::end_live() {
    if (!live_) return;
    live_.reset();
    recolour();
    all_cells_changed();
}

// Works out the flags of each cell from the session, or from the live grille while there is one.
// The vectors are sized and cleared first, so that an early return still leaves one entry per cell
// for data() to index.
void CryptogramBoard::recolour() {
    const auto cells = static_cast<std::size_t>(side_ * side_);
    open_.assign(cells, false);
    locked_.assign(cells, false);
    without_hole_.assign(cells, false);
    several_holes_.assign(cells, false);
    centre_cut_ = false;
    if (side_ == 0) return;
    // Locks are marked ahead of the live branch, so they show during a crack too.
    for (int group : session_.locked_groups())
        for (int cell : session_.group(group).cells)
            locked_[static_cast<std::size_t>(cell)] = true;
    // A cut-out centre is open in every position; it is drawn open in the one that reads it.
    const auto show_centre = [this](const analysis::Grille& grille,
                                    const analysis::Convention& convention) {
        const int centre = session_.centre_cell();
        if (centre < 0) return;
        centre_cut_ = grille.centre_cut();
        centre_read_at_ = analysis::centre_position(convention.centre);
        open_[static_cast<std::size_t>(centre)] = centre_cut_ && position_ == centre_read_at_;
    };
    // A live grille returns before the holes are counted, so it gets no fault colours. One of
    // another side, left from an earlier board, opens nothing, as its cell numbers would not fit
    // these vectors.
    if (live_) {
        if (live_->grille.side() != side_) return;
        // The start counts as turns already made: start 1 in position 2 asks for the grille after
        // 3 turns.
        const int turns = live_->convention.start + position_;
        for (int cell : live_->grille.turned(turns, live_->convention.turn).hole_indices())
            open_[static_cast<std::size_t>(cell)] = true;
        show_centre(live_->grille, live_->convention);
        return;
    }
    for (int cell : session_.open_cells(position_))
        open_[static_cast<std::size_t>(cell)] = true;
    // This has to come after the holes are marked: it overwrites the centre's flag, which would
    // otherwise stay open in positions that do not read it.
    show_centre(session_.grille(), session_.convention());
    // A board with no hole in any group yet is a start, not a fault.
    std::vector<int> holes(static_cast<std::size_t>(session_.group_count()), 0);
    bool any = false;
    // Holes are counted on the session's grille as it stands, not turned, since a group's count is
    // the same in each position.
    for (int g = 0; g < session_.group_count(); ++g)
        for (int cell : session_.group(g).cells)
            if (session_.grille().is_hole(cell)) {
                ++holes[static_cast<std::size_t>(g)];
                any = true;
            }
    if (!any) return;
    for (int g = 0; g < session_.group_count(); ++g) {
        const int count = holes[static_cast<std::size_t>(g)];
        // A valid grille has one hole in each group. With counts of 1, 0 and 2, the first group
        // stays plain, the second is marked as without a hole and the third as having several.
        if (count == 1) continue;
        auto& marks = count == 0 ? without_hole_ : several_holes_;
        for (int cell : session_.group(g).cells)
            marks[static_cast<std::size_t>(cell)] = true;
    }
}

void CryptogramBoard::all_cells_changed() {
    // An empty board has no last cell: side_ - 1 would be -1 and the index invalid.
    if (side_ == 0) return;
    emit dataChanged(index(0, 0), index(side_ - 1, side_ - 1));
}

}  // namespace velmar::workbench
