// The board: a key's diagnosis in words and colours, holes made by click and key and undone,
// locked groups, the group under the mouse, and input the window refuses.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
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
#include "workbench/core/sentence.h"
#include "workbench/window/board_colours.h"
#include "workbench/window/reading_view.h"

namespace colour = velmar::workbench::board_colour;

namespace {

QString with_cell(QString key, int cell, QChar bit) {
    key[cell] = bit;
    return key;
}

// The sample key in another notation, with its `index`-th character or number replaced.
QString sample_key_in(velmar::analysis::Notation notation) {
    const auto read = velmar::analysis::diagnose_key(sample::key.toStdU16String());
    return QString::fromStdU16String(*velmar::analysis::write_key(*read.grille, notation));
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
            expected << QString::fromStdString(velmar::workbench::sentence(fault));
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

    // The message's count and the diagnosis's list are one list, and a fault only the key's
    // writing shows (the grille it gives may be whole) is named in words.
    void every_fault_of_a_key_is_counted_and_named_data() {
        using velmar::analysis::Notation;
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("faults");
        const QString digits = sample_key_in(Notation::digits);
        const QStringList numbers = sample_key_in(Notation::numbers).split(u',');
        const qsizetype two = digits.indexOf(u'2');
        const qsizetype one = digits.indexOf(u'1');
        const auto place = [](qsizetype index) {
            return QStringLiteral("row %1, column %2").arg(index / 10 + 1).arg(index % 10 + 1);
        };
        QString five = digits;
        five[two] = u'5';
        QTest::newRow("a 5 in digits")
            << five
            << QStringList{QStringLiteral("The digit 5 at %1 is outside 1 to 4.").arg(place(two))};
        QString zero = digits;
        zero[one] = u'0';
        QTest::newRow("a 0 in digits")
            << zero
            << QStringList{QStringLiteral("The digit 0 at %1 is outside 1 to 4.").arg(place(one)),
                           QStringLiteral("The key has 24 holes; a grille of size 5 has 25.")};
        const auto numbers_with = [&](const QString& first) {
            QStringList changed = numbers;
            changed[0] = first;
            return changed.join(u',');
        };
        QTest::newRow("200 of 100 cells")
            << numbers_with(QStringLiteral("200"))
            << QStringList{QStringLiteral("The number 200 is outside the board's 100 cells."),
                           QStringLiteral("The key has 24 holes; a grille of size 5 has 25.")};
        QTest::newRow("number 0")
            << numbers_with(QStringLiteral("0"))
            << QStringList{QStringLiteral(
                   "The number 0 is outside the board's 100 cells, which count from 1.")};
        QTest::newRow("a number twice")
            << numbers_with(numbers[1])
            << QStringList{QStringLiteral("The number %1 is given twice.").arg(numbers[1])};
    }
    void every_fault_of_a_key_is_counted_and_named() {
        QFETCH(QString, key);
        QFETCH(QStringList, faults);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        type_key(fixture, key);
        const QStringList listed =
            fixture.find<QPlainTextEdit>("diagnosis_view")->toPlainText().split(u'\n');
        for (const QString& fault : faults)
            QVERIFY2(listed.contains(fault), qPrintable(listed.join(u'|')));
        QCOMPARE(fixture.message(),
                 listed.size() == 1
                     ? QStringLiteral("Key applied with 1 fault; the diagnosis names it.")
                     : QStringLiteral("Key applied with %1 faults; the diagnosis names them.")
                           .arg(listed.size()));
        // The faulty grille is on the board, and the key stays as typed.
        QCOMPARE(fixture.find<QLineEdit>("key_edit")->text(), key);
        // A mend by hand is the grille's own again: what the key's writing got wrong is gone.
        fixture.find<QAction>("undo_action")->trigger();
        QCOMPARE(fixture.find<QPlainTextEdit>("diagnosis_view")
                     ->toPlainText()
                     .contains(QStringLiteral("outside")),
                 false);
        fixture.find<QAction>("redo_action")->trigger();
        QCOMPARE(fixture.find<QPlainTextEdit>("diagnosis_view")->toPlainText().split(u'\n'),
                 listed);
    }

    // A key the board cannot take is refused in one sentence, and nothing changes.
    void a_key_the_board_cannot_take_is_refused_in_one_sentence_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        QTest::newRow("words") << QStringLiteral("hello world")
                               << QStringLiteral(
                                      "The key holds characters no notation uses: "
                                      "'h', 'e', 'l', 'o', 'w', 'r', 'd'.");
        QTest::newRow("another size")
            << QStringLiteral("0101")
            << QStringLiteral(
                   "The key is for a board of size 1 (4 characters in bits); a key in "
                   "bits for this board of size 5 has 100 characters.");
        QTest::newRow("empty") << QString() << QStringLiteral("The key is empty.");
        QTest::newRow("another board's length")
            << sample::small_key
            << QStringLiteral(
                   "The key is for a board of size 3 (36 characters in bits); a key in "
                   "bits for this board of size 5 has 100 characters.");
        QTest::newRow("notations mixed")
            << QStringLiteral("012012012012")
            << QStringLiteral(
                   "The key mixes notations: it holds '0', which digits never use, and "
                   "'2', which bits never use; a key is written in one notation.");
        QTest::newRow("too few numbers")
            << QStringLiteral("3, 6, 9, 12, 15")
            << QStringLiteral(
                   "The key has 5 numbers, which no board takes; a key in numbers for "
                   "this board of size 5 has 25 numbers.");
    }
    void a_key_the_board_cannot_take_is_refused_in_one_sentence() {
        QFETCH(QString, key);
        QFETCH(QString, message);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        const QString diagnosis = fixture.find<QPlainTextEdit>("diagnosis_view")->toPlainText();
        fixture.find<QLineEdit>("key_edit")->setText(key);
        fixture.click("apply_key_button");
        QCOMPARE(fixture.message(), message);
        QCOMPARE(fixture.find<QLineEdit>("key_edit")->text(), key);
        QCOMPARE(fixture.cells_in(colour::open), 1);
        QCOMPARE(fixture.colour(2, 3), colour::open);
        QCOMPARE(fixture.find<QPlainTextEdit>("diagnosis_view")->toPlainText(), diagnosis);
    }

    // With groups locked by a crib and the others without hole, the reading marks each letter
    // not read at its place: the crib stands where it was placed.
    void a_partial_grille_reads_its_letters_in_their_places() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        fixture.find<QLineEdit>("crib_edit")->setText(QStringLiteral("meet_me"));
        fixture.click("place_crib_button");
        const auto& session = fixture.window->session();
        const auto locked = static_cast<qsizetype>(session.locked_groups().size());
        QVERIFY2(locked > 0 && locked < 9, qPrintable(fixture.message()));
        QCOMPARE(session.grille().hole_count(), locked);

        const QString dot(QChar(velmar::workbench::unread_mark));
        const QString reading = fixture.find<QTextEdit>("text_view")->toPlainText().remove(u'\n');
        QCOMPARE(reading.size(), 36);
        // The crib stands where it was placed; every other cell of the groups without hole is
        // marked (a crib's letter no locked hole reads is shown all the same).
        QCOMPARE(reading.left(7), QStringLiteral("meet_me"));
        QVERIFY(reading.count(dot) <= 36 - 4 * locked);
        QVERIFY(reading.count(dot) >= 36 - 4 * locked - 7);
        // What is read besides is in its place as well: each letter the partial grille reads
        // in the first position is the message's.
        const QString message = QStringLiteral("meet_me_at_the_old_mill_at_noon");
        for (qsizetype i = 0; i < 9; ++i)
            if (reading[i] != dot[0]) QCOMPARE(reading[i], message[i]);
        // Copy text copies the reading as shown, its gaps marked.
        fixture.click("copy_text_button");
        QCOMPARE(QGuiApplication::clipboard()->text(), reading);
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
        QCOMPARE(sizes->count(), 3);
        QCOMPARE(sizes->itemText(0), QStringLiteral("20 x 20 (size 10), 1 block"));
        QCOMPARE(sizes->itemText(1), QStringLiteral("10 x 10 (size 5), 4 blocks"));
        QCOMPARE(sizes->itemText(2), QStringLiteral("5 x 5, 16 blocks"));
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
