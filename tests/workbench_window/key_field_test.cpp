// The key field and the cribs: the field shows the grille on the board after every change
// that is not a key typed in, but never throws away a key typed and not yet applied; a crib
// is placed with Enter from either of its fields, a crib that locks nothing is refused, and
// a mend that breaks a placed crib is told.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "analysis/key_notation.h"
#include "analysis/permutation.h"
#include "engine/random_source.h"
#include "tests/workbench_window/workbench_fixture.h"
#include "workbench/window/board_colours.h"

namespace colour = velmar::workbench::board_colour;
using velmar::workbench::Window;

namespace {

QLineEdit* key_field(const WorkbenchFixture& fixture) {
    return fixture.find<QLineEdit>("key_edit");
}

void type_key(const WorkbenchFixture& fixture, const QString& key) {
    QLineEdit* edit = key_field(fixture);
    edit->clear();
    QTest::keyClicks(edit, key);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The bits of the grille on the board, as the session writes them.
QString board_bits(const WorkbenchFixture& fixture) {
    return QString::fromStdU16String(
        *fixture.window->session().key_text(velmar::analysis::Notation::bits));
}

void place_crib(const WorkbenchFixture& fixture, const QString& word, int position) {
    fixture.find<QLineEdit>("crib_edit")->setText(word);
    fixture.find<QSpinBox>("crib_position_spin")->setValue(position);
    fixture.click("place_crib_button");
}

}  // namespace

class KeyFieldTest : public QObject {
    Q_OBJECT
private slots:
    // After each kind of change the field shows the board's grille, so that Apply key applies
    // it again and never the key typed before the change.
    void the_field_shows_the_grille_after_each_change_data() {
        QTest::addColumn<QString>("change");
        for (const char* change : {"mend", "undo", "redo", "crib", "open work", "crack"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void the_field_shows_the_grille_after_each_change() {
        QFETCH(QString, change);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        // A faulty key, typed and applied: the group of cell 0 has no hole.
        QString faulty = sample::small_key;
        faulty[10] = u'0';
        type_key(fixture, faulty);
        QCOMPARE(key_field(fixture)->text(), faulty);
        QTemporaryDir folder;
        const QString work = folder.filePath(QStringLiteral("work.vgw"));
        if (change == QLatin1String("mend")) {
            fixture.click_cell(1, 4);
        } else if (change == QLatin1String("undo")) {
            fixture.find<QAction>("undo_action")->trigger();
        } else if (change == QLatin1String("redo")) {
            fixture.click_cell(1, 4);
            fixture.find<QAction>("undo_action")->trigger();
            fixture.find<QAction>("redo_action")->trigger();
        } else if (change == QLatin1String("crib")) {
            place_crib(fixture, QStringLiteral("meet_me_at_the_old"), 0);
            QVERIFY2(!fixture.window->session().cribs().empty(), qPrintable(fixture.message()));
        } else if (change == QLatin1String("open work")) {
            fixture.click_cell(1, 4);
            fixture.window->set_file_chooser([work](Window::FileUse) { return work; });
            QVERIFY(fixture.window->save_work_file(work));
            fixture.find<QAction>("undo_action")->trigger();
            fixture.find<QAction>("open_work_action")->trigger();
            QCOMPARE(fixture.window->session().grille().hole_count(), 9);
        } else {
            auto* language = fixture.find<QComboBox>("language_combo");
            const int english = language->findText(QStringLiteral("English"));
            language->setCurrentIndex(english);
            emit language->activated(english);
            fixture.find<QSpinBox>("seed_spin")->setValue(7);
            QSignalSpy finished(fixture.window.get(), &Window::crack_finished);
            fixture.click("crack_button");
            QVERIFY(finished.wait(crack_timeout_ms));
        }
        QVERIFY2(
            fixture.window->session().grille().hole_count() == 0 || board_bits(fixture) != faulty,
            "the change left the grille as the key typed");
        if (fixture.window->session().grille().hole_count() == 0)
            QCOMPARE(key_field(fixture)->text(), QString());
        else
            QCOMPARE(key_field(fixture)->text(), board_bits(fixture));
        // Apply key takes the grille on the board, not the faulty key typed before.
        const velmar::analysis::Grille before = fixture.window->session().grille();
        fixture.click("apply_key_button");
        QCOMPARE(fixture.window->session().grille(), before);
    }

    void the_field_writes_the_notation_chosen_and_is_empty_without_holes() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        QCOMPARE(key_field(fixture)->text(), QString());
        type_key(fixture, sample::small_key);
        auto* notation = fixture.find<QComboBox>("notation_combo");
        notation->setCurrentIndex(2);  // numbers
        emit notation->activated(2);
        QCOMPARE(key_field(fixture)->text(),
                 QString::fromStdU16String(
                     *fixture.window->session().key_text(velmar::analysis::Notation::numbers)));
        fixture.click("clear_holes_button");
        QCOMPARE(key_field(fixture)->text(), QString());
        fixture.find<QAction>("undo_action")->trigger();
        QVERIFY(!key_field(fixture)->text().isEmpty());
    }

    // A key typed and not applied is the user's: no change to the board throws it away, and
    // a key refused stays as typed.
    void a_key_typed_and_not_applied_is_kept() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        QLineEdit* field = key_field(fixture);
        QTest::keyClicks(field, QStringLiteral("0101"));
        fixture.click_cell(1, 4);
        fixture.find<QAction>("undo_action")->trigger();
        QCOMPARE(field->text(), QStringLiteral("0101"));
        fixture.click("apply_key_button");
        QCOMPARE(field->text(), QStringLiteral("0101"));
        QCOMPARE(fixture.window->session().grille().hole_count(), 0);
        // Applied, it is the board's again and follows the next mend.
        field->clear();
        QTest::keyClicks(field, sample::small_key);
        fixture.click("apply_key_button");
        fixture.click_cell(1, 4);
        QCOMPARE(field->text(), board_bits(fixture));
    }

    void enter_in_either_crib_field_places_the_crib_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("word") << QStringLiteral("crib_edit");
        QTest::newRow("position") << QStringLiteral("crib_position_spin");
    }
    void enter_in_either_crib_field_places_the_crib() {
        QFETCH(QString, field);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        fixture.find<QLineEdit>("crib_edit")->setText(QStringLiteral("the_old_mill"));
        auto* position = fixture.find<QSpinBox>("crib_position_spin");
        position->setValue(11);
        QWidget* target = fixture.find<QWidget>(qPrintable(field));
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(fixture.window->session().cribs().size(), std::size_t{1});
        QCOMPARE(fixture.window->session().cribs().front().position, 11);
        QVERIFY2(fixture.message().startsWith(QStringLiteral("Crib placed: ")),
                 qPrintable(fixture.message()));
        QVERIFY2(fixture.message().endsWith(QStringLiteral(" locked.")),
                 qPrintable(fixture.message()));
        QVERIFY(!fixture.message().contains(QStringLiteral("(s)")));
    }

    void a_crib_that_locks_nothing_is_refused_data() {
        QTest::addColumn<QString>("word");
        QTest::newRow("THE at 0") << QStringLiteral("THE");
        QTest::newRow("a at 0") << QStringLiteral("a");
    }
    void a_crib_that_locks_nothing_is_refused() {
        QFETCH(QString, word);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        place_crib(fixture, word, 0);
        QVERIFY2(fixture.message().contains(QStringLiteral("no hole follows from it")),
                 qPrintable(fixture.message()));
        QVERIFY(fixture.window->session().cribs().empty());
        QVERIFY(fixture.window->session().locked_groups().empty());
        QVERIFY(!fixture.window->session().can_undo());
        QCOMPARE(fixture.find<QListWidget>("cribs_list")->count(), 0);
    }

    // A crib's group unlocked and its hole moved: the message line names the crib.
    void a_mend_that_breaks_a_placed_crib_names_it() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        place_crib(fixture, QStringLiteral("meet_me_at_the_old"), 0);
        const auto& session = fixture.window->session();
        QVERIFY2(!session.locked_groups().empty(), qPrintable(fixture.message()));
        // A locked group open in the position shown: its hole, and another of its cells.
        const int columns = fixture.board().columnCount();
        int group = -1;
        int open_cell = -1;
        int other_cell = -1;
        for (int cell = 0; cell < fixture.board().rowCount() * columns && open_cell < 0; ++cell)
            if (fixture.colour(cell) == colour::open_locked) {
                open_cell = cell;
                group = session.group_of(
                    fixture.board().cell_at(fixture.board().index(cell / columns, cell % columns)));
            }
        QVERIFY(group >= 0);
        for (int cell = 0; cell < fixture.board().rowCount() * columns; ++cell)
            if (cell != open_cell && session.group_of(fixture.board().cell_at(fixture.board().index(
                                         cell / columns, cell % columns))) == group)
                other_cell = cell;
        QVERIFY(other_cell >= 0);
        QAbstractItemView* view = fixture.board_view();
        view->setFocus();
        view->setCurrentIndex(fixture.board().index(open_cell / columns, open_cell % columns));
        QTest::keyClick(view, Qt::Key_L);
        QVERIFY(!session.is_locked(group));
        QCOMPARE(fixture.message(),
                 QStringLiteral("Group unlocked; the crib 'meet_me_at_the_old' at 0 reads through "
                                "its hole, so moving the hole breaks it."));
        fixture.click_cell(other_cell / columns, other_cell % columns);
        QVERIFY2(fixture.message().contains(
                     QStringLiteral("The crib 'meet_me_at_the_old' at 0 no longer reads")),
                 qPrintable(fixture.message()));
        // The crib stays in the list: undo mends it again.
        QCOMPARE(session.cribs().size(), std::size_t{1});
        fixture.find<QAction>("undo_action")->trigger();
        QVERIFY(session.unread_cribs().empty());
    }

    // Another key applied over a crib's locks unlocks them, and the crib it no longer reads is
    // named beside the count of its faults.
    void a_key_that_breaks_a_placed_crib_names_it() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        place_crib(fixture, QStringLiteral("meet_me_at_the_old"), 0);
        const auto& session = fixture.window->session();
        QVERIFY2(session.unread_cribs().empty(), qPrintable(fixture.message()));
        velmar::Mt19937Random random(7);
        const auto other = velmar::analysis::write_key(velmar::analysis::random_grille(3, random),
                                                       velmar::analysis::Notation::bits);
        QVERIFY(other.has_value());
        type_key(fixture, QString::fromStdU16String(*other));
        QCOMPARE(QString::fromStdU16String(*session.key_text(velmar::analysis::Notation::bits)),
                 QString::fromStdU16String(*other));
        QCOMPARE(session.unread_cribs().size(), std::size_t{1});
        QVERIFY2(fixture.message().startsWith(QStringLiteral("Key applied: a valid grille.")),
                 qPrintable(fixture.message()));
        QVERIFY2(fixture.message().contains(
                     QStringLiteral("The crib 'meet_me_at_the_old' at 0 no longer reads")),
                 qPrintable(fixture.message()));
    }
};

QTEST_MAIN(KeyFieldTest)
#include "key_field_test.moc"
