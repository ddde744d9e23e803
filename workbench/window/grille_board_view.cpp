/*
 * Draws a board of square cells and turns clicks, keys and mouse moves into signals; it changes no
 * hole or lock itself. set_cell_size() is the one place that sets cell_, and it keeps the headers,
 * the letters and the size hint in step with it. Zooming in or out clears fitting_ and sets a size
 * at once, whereas zoom_to_fit() only sets the flag and emits zoom_changed(): the fitted size has
 * to come back through set_cell_size(), with fitting_cell() to work it out.
 */
#include "workbench/window/grille_board_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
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
    // Without tracking, Qt reports mouse moves only while a button is down, and entered would not
    // follow a bare hover.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setItemDelegate(new CellDelegate(this));
    connect(this, &QAbstractItemView::clicked, this, &GrilleBoardView::hole_asked);
    connect(this, &QAbstractItemView::entered, this, &GrilleBoardView::hovered);
    // The mouse over the viewport but off the cells counts as over no group.
    connect(this, &QAbstractItemView::viewportEntered, this,
            [this] { emit hovered(QModelIndex()); });
    // cell_ is still 0 here, so the call is not cut short as unchanged and gives the headers and
    // the letters their first size.
    set_cell_size(28);
}

QSize GrilleBoardView::sizeHint() const {
    return board_size(cell_);
}

QSize GrilleBoardView::cells_shown() const {
    const int rows = model() ? model()->rowCount() : 0;
    const int columns = model() ? model()->columnCount() : 0;
    if (rows == 0 || columns == 0) return {6, 6};
    return {columns, rows};
}

int GrilleBoardView::frame_size() const {
    // The last grid line lies inside the last cell; one pixel more keeps the scroll bars off.
    return 2 * frameWidth() + 1;
}

QSize GrilleBoardView::board_size(int cell) const {
    const QSize cells = cells_shown();
    return {cells.width() * cell + frame_size(), cells.height() * cell + frame_size()};
}

int GrilleBoardView::fitting_cell(QSize space) const {
    const QSize cells = cells_shown();
    // The tighter direction decides. With a frame_size() of 3, a 10 x 10 board in 400 x 300 pixels
    // gets min(39, 29) = 29. A 30 x 30 board there would get 9 and is raised to smallest_cell, so
    // it no longer fits and scrolls.
    const int cell = std::min((space.width() - frame_size()) / cells.width(),
                              (space.height() - frame_size()) / cells.height());
    return std::clamp(cell, smallest_cell, largest_fitted_cell);
}

void GrilleBoardView::set_cell_size(int cell) {
    // Clamping comes before the comparison, so a zoom past a limit already reached changes
    // nothing.
    cell = std::clamp(cell, smallest_cell, largest_cell);
    if (cell == cell_) return;
    cell_ = cell;
    horizontalHeader()->setDefaultSectionSize(cell);
    verticalHeader()->setDefaultSectionSize(cell);
    QFont letters = font();
    // Three fifths of the cell, rounded to the nearest pixel: a cell of 28 gives 86 / 5 = 17.
    letters.setPixelSize(std::max(smallest_letters, (cell * 3 + 2) / 5));
    setFont(letters);
    // The size hint depends on cell_, so the layout has to ask for it again.
    updateGeometry();
}

void GrilleBoardView::zoom_in() {
    fitting_ = false;
    // A step is a quarter up here and a fifth down in zoom_out(), so 28 goes to 35 and back to 28.
    // At a limit the size stays, but fitting still ends and the signal is still sent.
    set_cell_size(std::max(cell_ * 5 / 4, cell_ + 2));
    emit zoom_changed();
}

void GrilleBoardView::zoom_out() {
    fitting_ = false;
    set_cell_size(std::min(cell_ * 4 / 5, cell_ - 2));
    emit zoom_changed();
}

void GrilleBoardView::zoom_to_fit() {
    fitting_ = true;
    emit zoom_changed();
}

void GrilleBoardView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // With a modifier held or no current cell, Space and L go on to the base view like other keys.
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
    // The two frames take cursor_band + 1 pixels from each side. A cell that would keep less than
    // 3 pixels inside them gets no outline, so that its letter is not painted over.
    if (cell.width() <= 2 * (board_colour::cursor_band + 2) ||
        cell.height() <= 2 * (board_colour::cursor_band + 2))
        return;
    QPainter painter(viewport());
    const auto frame = [&painter](const QRect& outer, int width, const QColor& colour) {
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
        // QRect's bottom() and right() are the last pixels inside it, so the + 1 gives the band
        // its full width without leaving the cell.
        painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width),
                         colour);
        painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), colour);
        painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()),
                         colour);
    };
    // A thin edge goes round the outside, then the band one pixel further in.
    frame(cell, 1, board_colour::cursor_edge);
    frame(cell.adjusted(1, 1, -1, -1), board_colour::cursor_band, board_colour::cursor_outline);
}

void GrilleBoardView::focusInEvent(QFocusEvent* event) {
    BoardView::focusInEvent(event);
    // The outline depends on the focus, so the current cell has to be repainted when the focus
    // comes and again when it goes.
    if (currentIndex().isValid()) viewport()->update(visualRect(currentIndex()));
}

void GrilleBoardView::focusOutEvent(QFocusEvent* event) {
    BoardView::focusOutEvent(event);
    if (currentIndex().isValid()) viewport()->update(visualRect(currentIndex()));
}

void GrilleBoardView::leaveEvent(QEvent* event) {
    // A mouse that goes from a cell straight out of the widget never crosses empty viewport, so
    // the hover is cleared here as well.
    emit hovered(QModelIndex());
    BoardView::leaveEvent(event);
}

// Ctrl and the wheel zoom, as in most viewers; the wheel alone scrolls a zoomed board.
void GrilleBoardView::wheelEvent(QWheelEvent* event) {
    // A purely sideways turn has a y of 0 and is left to the base view.
    if (event->modifiers() == Qt::ControlModifier && event->angleDelta().y() != 0) {
        if (event->angleDelta().y() > 0)
            zoom_in();
        else
            zoom_out();
        event->accept();
        return;
    }
    BoardView::wheelEvent(event);
}

}  // namespace velmar::workbench
