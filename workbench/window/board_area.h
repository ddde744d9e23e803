#pragma once

#include <QWidget>

namespace velmar::workbench {

class GrilleBoardView;

// The space the board has in the window. The view lies in its middle, as large as its board
// and never larger than the space: while the view fits, its cells are the largest that show
// the whole board; a board zoomed beyond the space scrolls. The space asks for room for the
// largest board at the smallest cell, so that any board is whole at the window's smallest.
class BoardArea : public QWidget {
    Q_OBJECT
public:
    explicit BoardArea(GrilleBoardView* view, QWidget* parent = nullptr);

    // After the board's size or the zoom changed.
    void place_view();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GrilleBoardView* view_;
};

}  // namespace velmar::workbench
