// The visible board: the model follows the engine's board through resizes and
// changes, the engine's selection never scrolls, and a step paints only what
// changed.
#include "window/widgets/board_view.h"

#include <QAbstractItemModelTester>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include "window/board_model.h"

using velmar::Board;
using velmar::BoardModel;
using velmar::BoardView;

namespace {

// Records the region of every paint event of the watched widget.
class PaintRecorder : public QObject {
public:
    QList<QRegion> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted << static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// Records the cells the view paints, as (column, row).
class CellRecorder : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    mutable QSet<QPoint> painted;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painted.insert(QPoint(index.column(), index.row()));
        QStyledItemDelegate::paint(painter, option, index);
    }
};

}  // namespace

// A 30 x 30 board in a view of the window's size: larger than the view.
struct LargeBoard {
    LargeBoard() {
        view.setModel(&model);
        view.resize(662, 275);
        view.show();
    }
    Board board{30, 30};
    BoardModel model{board};
    BoardView view;
};

class BoardViewTest : public QObject {
    Q_OBJECT

private slots:
    void model_follows_resizes_and_keeps_hidden_texts() {
        Board board(5, 5);
        BoardModel model(board);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        board.set_cell(4, 4, u"Z");
        board.set_column_count(10);
        board.set_row_count(10);
        QCOMPARE(model.columnCount(), 10);
        QCOMPARE(model.rowCount(), 10);
        board.set_column_count(2);
        board.set_row_count(3);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.rowCount(), 3);
        board.set_column_count(5);
        board.set_row_count(5);
        QCOMPARE(model.index(4, 4).data().toString(), "Z");
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    }

    void changes_out_of_sight_are_not_signalled() {
        Board board(5, 5);
        BoardModel model(board);
        QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
        board.set_cell(7, 1, u"X");
        QCOMPARE(spy.count(), 0);
        board.set_cell(2, 3, u"Y");
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy[0][0].toModelIndex(), model.index(3, 2));
        // A row emptied beyond the columns shown is cut to them.
        board.empty_row(1);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy[1][1].toModelIndex(), model.index(1, 4));
    }

    void selection_stays_valid_when_the_board_shrinks() {
        Board board(6, 6);
        BoardModel model(board);
        BoardView view;
        view.setModel(&model);
        view.select_cells({3, 3, 5, 5});
        board.set_column_count(4);
        board.set_row_count(4);
        const QModelIndexList selected = view.selectionModel()->selectedIndexes();
        QCOMPARE(selected, QModelIndexList{model.index(3, 3)});
    }

    void selecting_does_not_scroll() {
        LargeBoard large;
        BoardModel& model = large.model;
        BoardView& view = large.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.select_cells(velmar::single_cell(29, 29));
        view.repaint_changes();
        QCOMPARE(view.horizontalScrollBar()->value(), 0);
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        QVERIFY(view.selectionModel()->isSelected(model.index(29, 29)));
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
        QVERIFY(view.verticalScrollBar()->maximum() > 0);
    }

    void a_step_paints_only_the_changed_cell_and_the_selections() {
        LargeBoard large;
        Board& board = large.board;
        BoardModel& model = large.model;
        BoardView& view = large.view;
        CellRecorder cells;
        view.setItemDelegate(&cells);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.select_cells(velmar::single_cell(3, 3));
        view.repaint_changes();
        QCoreApplication::processEvents();
        // Whatever showing the view left to paint is painted now, so that the
        // step below is measured on its own.
        view.viewport()->repaint();

        PaintRecorder recorder;
        view.viewport()->installEventFilter(&recorder);
        cells.painted.clear();
        board.set_cell(0, 0, u"X");
        view.select_cells(velmar::single_cell(0, 0));
        view.repaint_changes();
        // Painted before repaint_changes returned, with no event loop in between.
        QCOMPARE(recorder.painted.size(), 1);
        const QRegion region = recorder.painted[0];
        QVERIFY(region.contains(view.visualRect(model.index(0, 0))));
        QVERIFY(region.contains(view.visualRect(model.index(3, 3))));
        QVERIFY(!region.intersects(view.visualRect(model.index(2, 10))));
        QVERIFY(!region.intersects(view.visualRect(model.index(6, 1))));
        // Nor the neighbours: each cell painted costs a text layout.
        for (const auto& [row, column] :
             {std::pair{0, 1}, {1, 0}, {1, 1}, {2, 2}, {2, 3}, {3, 4}, {4, 4}, {4, 3}})
            QVERIFY2(!region.intersects(view.visualRect(model.index(row, column))),
                     qPrintable(QStringLiteral("cell (%1, %2) painted").arg(column).arg(row)));
        // The view paints every cell whose section the region touches, its grid
        // lines included, so the cells drawn are the place to count them.
        QCOMPARE(cells.painted, (QSet<QPoint>{{0, 0}, {3, 3}}));
        view.viewport()->removeEventFilter(&recorder);
        view.setItemDelegate(nullptr);
    }
};

QTEST_MAIN(BoardViewTest)
#include "board_view_test.moc"
