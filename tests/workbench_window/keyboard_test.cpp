// The keyboard: Tab walks every control in reading order and leaves the multi-line fields,
// and the board's cursor is an outline that leaves the cell's own colour to be seen.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/workbench_window/workbench_fixture.h"
#include "workbench/window/board_colours.h"

namespace colour = velmar::workbench::board_colour;

namespace {

// The control that holds the focus, named as the window names it: a spin box's own editor
// stands for its box.
QString focused_control() {
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget())
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_"))
            return widget->objectName();
    return {};
}

void activate(const WorkbenchFixture& fixture) {
    fixture.window->activateWindow();
    if (!QTest::qWaitForWindowActive(fixture.window.get())) qFatal("the window is not active");
}

QColor pixel(const QImage& image, QPoint at) {
    return QColor(image.pixel(at));
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void tab_walks_every_control_in_reading_order_data() {
        QTest::addColumn<QString>("cryptogram");
        QTest::addColumn<QString>("crib");
        QTest::addColumn<QStringList>("order");
        const QStringList after_board{"position_back_button",  "position_next_button",
                                      "animate_button",        "clear_holes_button",
                                      "diagnosis_view",        "cryptogram_edit",
                                      "use_cryptogram_button", "open_text_button"};
        const QStringList after_size{
            "turn_combo",        "start_spin",         "reverse_check",     "language_combo",
            "key_edit",          "notation_combo",     "apply_key_button",  "copy_key_button",
            "crib_edit",         "crib_position_spin", "place_crib_button", "cribs_list",
            "crack_button",      "automatic_check",    "threads_spin",      "seed_spin",
            "restarts_spin",     "readings_list",      "text_view",         "copy_text_button",
            "copy_report_button"};
        // One block and one size: the block and size boxes are hidden or disabled, and so
        // skipped; so are Stop while nothing runs and Remove crib while no crib is placed.
        // The sample cryptogram's 100 letters fill a 5 x 5 board too; these 36 only 6 x 6.
        QTest::newRow("one block, one size")
            << sample::small_cryptogram << QString()
            << QStringList{"board_view"} + after_board + after_size;
        QTest::newRow("two blocks, several sizes")
            << sample::large_cryptogram << QString()
            << QStringList{"board_view", "block_combo"} + after_board + QStringList{"size_combo"} +
                   after_size;
        // An odd board shows its centre rule beside the board box, which one board leaves
        // disabled.
        QStringList odd = QStringList{"board_view"} + after_board + after_size;
        odd.insert(odd.indexOf("turn_combo"), "centre_combo");
        QTest::newRow("an odd board")
            << QStringLiteral("thecentreofaboardofsevenisreadfirstorlastorneverx") << QString()
            << odd;
        // A crib placed enables the button that removes it.
        QStringList with_crib = QStringList{"board_view"} + after_board + after_size;
        with_crib.insert(with_crib.indexOf("cribs_list") + 1, "remove_crib_button");
        QTest::newRow("a crib placed")
            << sample::small_cryptogram << QStringLiteral("meet_me") << with_crib;
    }
    void tab_walks_every_control_in_reading_order() {
        QFETCH(QString, cryptogram);
        QFETCH(QString, crib);
        QFETCH(QStringList, order);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(cryptogram);
        if (!crib.isEmpty()) {
            fixture.find<QLineEdit>("crib_edit")->setText(crib);
            fixture.click("place_crib_button");
            QCOMPARE(fixture.window->session().cribs().size(), std::size_t{1});
        }
        activate(fixture);
        fixture.board_view()->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(focused_control(), order.front());

        QStringList forwards{focused_control()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            forwards << focused_control();
        }
        QCOMPARE(forwards, order);
        // Tab in the cryptogram field moved on and typed nothing.
        QCOMPARE(fixture.find<QPlainTextEdit>("cryptogram_edit")->toPlainText(), cryptogram);

        QStringList backwards{focused_control()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            backwards << focused_control();
        }
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(backwards, order);
    }

    void the_cursor_outlines_a_cell_and_leaves_its_colour_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QColor>("state");
        QString without_hole = sample::key;
        without_hole[0] = u'0';
        QString several_holes = sample::key;
        several_holes[99] = u'1';
        QTest::newRow("plain") << QString() << false << QColor();
        QTest::newRow("open") << sample::key << false << colour::open;
        QTest::newRow("open, locked") << sample::key << true << colour::open_locked;
        QTest::newRow("locked") << sample::key << true << colour::locked;
        QTest::newRow("no hole") << without_hole << false << colour::without_hole;
        QTest::newRow("several holes") << several_holes << false << colour::several_holes;
    }
    void the_cursor_outlines_a_cell_and_leaves_its_colour() {
        QFETCH(QString, key);
        QFETCH(bool, lock);
        QFETCH(QColor, state);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        if (!key.isEmpty()) {
            fixture.find<QLineEdit>("key_edit")->setText(key);
            fixture.click("apply_key_button");
        }
        activate(fixture);
        QAbstractItemView* view = fixture.board_view();
        view->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(view->hasFocus());
        if (lock) {
            // L on an open cell locks its group: that cell and its three others.
            int open = 0;
            while (fixture.colour(open) != colour::open)
                ++open;
            view->setCurrentIndex(fixture.board().index_of(open));
            QTest::keyClick(view, Qt::Key_L);
            QCOMPARE(fixture.colour(open), colour::open_locked);
        }
        int cell = 0;
        while (cell < 100 && fixture.colour(cell) != state)
            ++cell;
        QVERIFY2(cell < 100, "no cell of that state");
        view->setCurrentIndex(fixture.board().index_of(cell));
        const QRect rect = view->visualRect(fixture.board().index_of(cell));
        const QColor inside = state.isValid() ? state : view->palette().color(QPalette::Base);

        const QImage image = view->viewport()->grab().toImage();
        const int middle = rect.center().y();
        // Clear of the letter, which stands in the middle.
        QCOMPARE(pixel(image, {rect.left() + colour::cursor_band + 3, middle}), inside);
        QCOMPARE(
            pixel(image, rect.center() + QPoint(0, rect.height() / 2 - colour::cursor_band - 2)),
            inside);
        QCOMPARE(pixel(image, {rect.left(), middle}), colour::cursor_edge);
        QCOMPARE(pixel(image, {rect.left() + 1, middle}), colour::cursor_outline);
        QCOMPARE(pixel(image, {rect.right() - 1, middle}), colour::cursor_outline);
        QCOMPARE(pixel(image, {rect.center().x(), rect.top() + 1}), colour::cursor_outline);
        QCOMPARE(pixel(image, {rect.center().x(), rect.bottom() - 1}), colour::cursor_outline);

        // Without the focus the cursor is not drawn: the cell is its colour to the edge.
        fixture.find<QLineEdit>("key_edit")->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(!view->hasFocus());
        const QImage unfocused = view->viewport()->grab().toImage();
        QCOMPARE(pixel(unfocused, {rect.left() + 1, middle}), inside);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
