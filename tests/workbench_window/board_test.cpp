// The board: a key's diagnosis in words and colours, holes made by click and key and undone,
// locked groups, the group under the mouse, and input the window refuses.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "analysis/key_diagnosis.h"
#include "tests/workbench_window/workbench_fixture.h"
#include "workbench/window/board_colours.h"
#include "workbench/window/reading_view.h"

namespace colour = velmar::workbench::board_colour;

namespace {

QString with_cell(QString key, int cell, QChar bit) {
    key[cell] = bit;
    return key;
}

void type_key(const WorkbenchFixture& fixture, const QString& key) {
    auto* edit = fixture.find<QLineEdit>("key_edit");
    edit->clear();
    QTest::keyClicks(edit, key);
    QTest::keyClick(edit, Qt::Key_Return);
}

}  // namespace

class BoardTest : public QObject {
    Q_OBJECT
private slots:
    void a_faulty_key_is_diagnosed_in_words_and_colours_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("faulty_cells");
        QTest::addColumn<QColor>("faulty_colour");
        // Group 0 is the corners: (1,1), (1,10), (10,10), (10,1).
        QTest::newRow("a group without hole")
            << with_cell(sample::key, 0, u'0') << QList<int>{0, 9, 99, 90} << colour::without_hole;
        // Cells 0 and 99 are both open in the first position; the other two show the fault.
        QTest::newRow("a group with two holes")
            << with_cell(sample::key, 99, u'1') << QList<int>{9, 90} << colour::several_holes;
    }
    void a_faulty_key_is_diagnosed_in_words_and_colours() {
        QFETCH(QString, key);
        QFETCH(QList<int>, faulty_cells);
        QFETCH(QColor, faulty_colour);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        type_key(fixture, key);

        QStringList expected;
        for (const std::string& fault :
             velmar::analysis::key_faults(velmar::analysis::diagnose_key(key.toStdU16String())))
            expected << QString::fromStdString(fault);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(fixture.find<QPlainTextEdit>("diagnosis_view")->toPlainText(),
                 expected.join(QLatin1Char('\n')));
        for (int cell : faulty_cells)
            QCOMPARE(fixture.colour(cell), faulty_colour);
        QCOMPARE(fixture.cells_in(faulty_colour), faulty_cells.size());
        // The faulty grille was taken: the key in the editor stays as typed.
        QCOMPARE(fixture.find<QLineEdit>("key_edit")->text(), key);

        // The valid key mends it: no fault colour is left, a quarter of the board is open.
        type_key(fixture, sample::key);
        QCOMPARE(fixture.cells_in(faulty_colour), 0);
        QCOMPARE(fixture.cells_in(colour::open), 25);
        QVERIFY(fixture.find<QPlainTextEdit>("diagnosis_view")
                    ->toPlainText()
                    .contains(QStringLiteral("valid")));
    }

    void clicked_holes_are_undone_and_redone() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        QCOMPARE(fixture.cells_in(colour::open), 0);
        fixture.click_cell(2, 3);
        QCOMPARE(fixture.colour(2, 3), colour::open);
        // (3,7) belongs to the same group as (2,3): it takes the group's one hole.
        fixture.click_cell(3, 7);
        QCOMPARE(fixture.colour(3, 7), colour::open);
        QCOMPARE(fixture.cells_in(colour::open), 1);

        auto* undo = fixture.find<QAction>("undo_action");
        auto* redo = fixture.find<QAction>("redo_action");
        QCOMPARE(undo->shortcut(), QKeySequence(QKeySequence::Undo));
        undo->trigger();
        QCOMPARE(fixture.colour(2, 3), colour::open);
        QCOMPARE(fixture.cells_in(colour::open), 1);
        undo->trigger();
        QCOMPARE(fixture.cells_in(colour::open), 0);
        QVERIFY(!undo->isEnabled());
        redo->trigger();
        QCOMPARE(fixture.colour(2, 3), colour::open);
        // A click on an open cell covers it again.
        fixture.click_cell(2, 3);
        QCOMPARE(fixture.cells_in(colour::open), 0);
        undo->trigger();
        QCOMPARE(fixture.colour(2, 3), colour::open);
    }

    void a_click_opens_the_cell_in_the_position_shown() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click("position_next_button");
        fixture.click_cell(1, 4);
        QCOMPARE(fixture.colour(1, 4), colour::open);
        // In the first position another cell of its group is the one open.
        fixture.click("position_back_button");
        QCOMPARE(fixture.colour(1, 4), QColor());
        QCOMPARE(fixture.cells_in(colour::open), 1);
    }

    void arrows_move_and_space_makes_a_hole() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        QAbstractItemView* view = fixture.board_view();
        view->setFocus();
        view->setCurrentIndex(fixture.board().index(0, 0));
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex(), fixture.board().index(1, 2));
        QTest::keyClick(view, Qt::Key_Space);
        QCOMPARE(fixture.colour(1, 2), colour::open);
    }

    void a_locked_group_keeps_its_hole() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        QAbstractItemView* view = fixture.board_view();
        fixture.click_cell(2, 3);
        view->setFocus();
        view->setCurrentIndex(fixture.board().index(2, 3));
        QTest::keyClick(view, Qt::Key_L);
        QCOMPARE(fixture.colour(2, 3), colour::open_locked);
        QCOMPARE(fixture.colour(3, 7), colour::locked);
        QVERIFY(fixture.window->session().is_locked(fixture.window->session().group_of(23)));

        // Another cell of the group is refused, with a reason, and the hole stays.
        fixture.click_cell(3, 7);
        QVERIFY(!fixture.message().isEmpty());
        QCOMPARE(fixture.colour(2, 3), colour::open_locked);
        QCOMPARE(fixture.colour(3, 7), colour::locked);
        // Clearing the holes leaves the locked one.
        fixture.click("clear_holes_button");
        QCOMPARE(fixture.colour(2, 3), colour::open_locked);

        // L again unlocks it, and the cell can move.
        QTest::keyClick(view, Qt::Key_L);
        fixture.click_cell(3, 7);
        QCOMPARE(fixture.colour(3, 7), colour::open);
        QCOMPARE(fixture.colour(2, 3), QColor());
    }

    void a_group_without_one_hole_cannot_be_locked() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        QAbstractItemView* view = fixture.board_view();
        view->setFocus();
        view->setCurrentIndex(fixture.board().index(4, 4));
        QTest::keyClick(view, Qt::Key_L);
        QVERIFY(!fixture.message().isEmpty());
        QVERIFY(fixture.window->session().locked_groups().empty());
        QCOMPARE(fixture.cells_in(colour::locked), 0);
    }

    void the_group_under_the_mouse_is_lit() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        QAbstractItemView* view = fixture.board_view();
        // A move as the platform delivers it; QTest::mouseMove only sets the cursor here.
        const QPointF at = view->visualRect(fixture.board().index(0, 1)).center();
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        // (1,2) turns to (2,10), (10,9) and (9,1).
        for (const auto& [row, column] : {std::pair{0, 1}, {1, 9}, {9, 8}, {8, 0}})
            QCOMPARE(fixture.colour(row, column), colour::hovered);
        QCOMPARE(fixture.cells_in(colour::hovered), 4);
    }

    void refused_input_changes_nothing_data() {
        QTest::addColumn<QString>("cryptogram");
        QTest::newRow("no board of its length") << QStringLiteral("abcdefg");
        QTest::newRow("only white space") << QStringLiteral("  \n\t ");
    }
    void refused_input_changes_nothing() {
        QFETCH(QString, cryptogram);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        auto* editor = fixture.find<QPlainTextEdit>("cryptogram_edit");
        editor->setPlainText(cryptogram);
        fixture.click("use_cryptogram_button");
        QVERIFY(!fixture.message().isEmpty());
        // The text typed stays in the editor, the work stays on the board.
        QCOMPARE(editor->toPlainText(), cryptogram);
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
        QCOMPARE(fixture.colour(2, 3), colour::open);
    }

    void a_key_for_another_size_is_refused() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        type_key(fixture, sample::small_key);
        QVERIFY(!fixture.message().isEmpty());
        QCOMPARE(fixture.colour(2, 3), colour::open);
        QCOMPARE(fixture.cells_in(colour::open), 1);
    }

    void a_placed_crib_locks_the_holes_it_implies() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        fixture.find<QLineEdit>("crib_edit")->setText(QStringLiteral("meet_me_at_the_old"));
        fixture.click("place_crib_button");
        const auto& session = fixture.window->session();
        QVERIFY2(!session.locked_groups().empty(), qPrintable(fixture.message()));
        QCOMPARE(session.cribs().size(), std::size_t{1});
        // The crib is read through the key the cryptogram was made with, so every hole it
        // locks is that key's.
        const QString key = sample::small_key;
        for (int group : session.locked_groups())
            for (int cell : session.group(group).cells)
                QCOMPARE(session.grille().is_hole(cell), key[cell] == u'1');
        QVERIFY(fixture.cells_in(colour::open_locked) > 0);
        const std::vector<int> locked = session.locked_groups();

        // Removed, the crib is forgotten and its locks stay; undone, it is back.
        auto* cribs = fixture.find<QListWidget>("cribs_list");
        QCOMPARE(cribs->count(), 1);
        cribs->setCurrentRow(0);
        fixture.click("remove_crib_button");
        QVERIFY(session.cribs().empty());
        QCOMPARE(cribs->count(), 0);
        QCOMPARE(session.locked_groups(), locked);
        fixture.find<QAction>("undo_action")->trigger();
        QCOMPARE(session.cribs().size(), std::size_t{1});
        // Undoing the placing takes its locks away with it.
        fixture.find<QAction>("undo_action")->trigger();
        QVERIFY(session.locked_groups().empty());
    }

    void a_crib_that_fits_nowhere_is_refused() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        fixture.find<QLineEdit>("crib_edit")->setText(QStringLiteral("qqqqqqq"));
        fixture.click("place_crib_button");
        QVERIFY(!fixture.message().isEmpty());
        QVERIFY(fixture.window->session().locked_groups().empty());
        QVERIFY(fixture.window->session().cribs().empty());
        QCOMPARE(fixture.find<QLineEdit>("crib_edit")->text(), QStringLiteral("qqqqqqq"));
    }

    void the_reading_tells_its_quarters_and_padding_apart() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        type_key(fixture, sample::key);
        const auto end = fixture.window->session().text_length();
        QVERIFY(end.has_value());
        QVERIFY(*end < 100);
        QTextDocument* document = fixture.find<QTextEdit>("text_view")->document();
        const auto format_at = [document](int at) {
            QTextCursor cursor(document);
            cursor.setPosition(at);
            cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            return cursor.charFormat();
        };
        // Each position reads N² = 25 characters.
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int at = quarter * 25;
            if (at >= *end) break;
            QCOMPARE(format_at(at).foreground().color(),
                     velmar::workbench::quarter_colours[static_cast<std::size_t>(quarter)]);
            QVERIFY(!format_at(at).fontStrikeOut());
        }
        QVERIFY(format_at(*end).fontStrikeOut());
        QCOMPARE(format_at(99).foreground().color(), velmar::workbench::padding_colour);
    }

    void every_size_that_fits_can_be_chosen_and_its_blocks_shown() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::large_cryptogram.left(400));
        auto* sizes = fixture.find<QComboBox>("size_combo");
        auto* blocks = fixture.find<QComboBox>("block_combo");
        QCOMPARE(sizes->count(), 2);
        QCOMPARE(sizes->itemText(0), QStringLiteral("N = 10, 1 block"));
        QCOMPARE(sizes->itemText(1), QStringLiteral("N = 5, 4 blocks"));
        QCOMPARE(fixture.board().rowCount(), 20);
        QVERIFY(!blocks->isVisible());

        sizes->setCurrentIndex(1);
        emit sizes->activated(1);
        QCOMPARE(fixture.window->session().size(), 5);
        QCOMPARE(fixture.board().rowCount(), 10);
        QVERIFY(blocks->isVisible());
        QCOMPARE(blocks->count(), 4);
        // The third block's first letter is the cryptogram's 201st.
        blocks->setCurrentIndex(2);
        emit blocks->activated(2);
        QCOMPARE(fixture.board().index(0, 0).data().toString(),
                 sample::large_cryptogram.mid(200, 1));
        QCOMPARE(fixture.board().index(9, 9).data().toString(),
                 sample::large_cryptogram.mid(299, 1));
    }

    void the_reading_follows_the_grille() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        type_key(fixture, sample::key);
        auto* text = fixture.find<QWidget>("text_view");
        const QString reading = text->property("plainText").toString();
        QVERIFY2(reading.startsWith(QStringLiteral("the_quick_brown_fox")), qPrintable(reading));
        QCOMPARE(reading, QString::fromStdU16String(fixture.window->session().text()));
    }
};

QTEST_MAIN(BoardTest)
#include "board_test.moc"
