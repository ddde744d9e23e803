// A board of odd side in the window: chosen among the boards the cryptogram fills, its centre
// drawn as cut out (open in the position that reads it) or covered, toggled by mouse and by
// keyboard and undone, the centre rule beside the convention, a key read through it, a crack
// run on it and its sheet printed.
#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "analysis/permutation.h"
#include "tests/print/rendered_page.h"
#include "tests/workbench_window/workbench_fixture.h"
#include "window/print/grille_sheet.h"
#include "workbench/window/board_colours.h"

namespace colour = velmar::workbench::board_colour;

namespace {

// 196 letters: one block of 14 x 14, or four of 7 x 7.
QString letters_196() {
    QString text;
    // Seven shares no factor with 26, so each run of 26 letters holds the whole alphabet once, and
    // i / 26 shifts the next run by one: cell 0 is A, cell 1 is H, and cell 26 is B instead of A
    // again.
    for (int i = 0; i < 196; ++i)
        text += QChar(u'A' + (i * 7 + i / 26) % 26);
    return text;
}

// Key presses and focus need an active window. A QVERIFY here would leave only this helper and let
// the test go on, so qFatal ends the whole run instead.
void activate(const WorkbenchFixture& fixture) {
    fixture.window->activateWindow();
    if (!QTest::qWaitForWindowActive(fixture.window.get())) qFatal("the window is not active");
}

// Chooses the 7 x 7 board in the board box, as a user does.
void choose_seven(const WorkbenchFixture& fixture) {
    auto* boards = fixture.find<QComboBox>("size_combo");
    const int seven = boards->findText(QStringLiteral("7 x 7, 4 blocks"));
    // findText gives -1 when no entry has exactly this text. The 4 blocks are 196 / 49.
    QVERIFY(seven >= 0);
    boards->setCurrentIndex(seven);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand after the index is set.
    emit boards->activated(seven);
}

// Row and column count from 0 here but from 1 in the tip's words: the tip of (3, 3) says row 4,
// column 4.
QString tip(const WorkbenchFixture& fixture, int row, int column) {
    return fixture.board().data(fixture.board().index(row, column), Qt::ToolTipRole).toString();
}

// True only for a brush with the diagonal pattern; an empty background or a plain colour counts as
// not hatched.
bool hatched(const WorkbenchFixture& fixture, int row, int column) {
    const QVariant background =
        fixture.board().data(fixture.board().index(row, column), Qt::BackgroundRole);
    return background.userType() == QMetaType::QBrush &&
           background.value<QBrush>().style() == Qt::BDiagPattern;
}

}  // namespace

// Each test builds its own fixture, so none depends on what another did to the window. On the 7 x
// 7 board the centre is row 3, column 3.
class OddBoardTest : public QObject {
    Q_OBJECT
private slots:
    // Follows the centre through the four positions under both rules. The steps build on each
    // other: the position reached under the first rule is where the second rule starts.
    void a_seven_by_seven_board_is_chosen_and_its_centre_drawn() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(letters_196());
        auto* boards = fixture.find<QComboBox>("size_combo");
        // The squares that divide 196 are 1, 4, 49 and 196. Two entries mean that sides 1 and 2
        // are not offered.
        QCOMPARE(boards->count(), 2);
        QCOMPARE(boards->itemText(0), QStringLiteral("14 x 14 (size 7), 1 block"));
        auto* centre_rule = fixture.find<QComboBox>("centre_combo");
        // The board is still 14 x 14, and an even side has no centre cell. The same check after
        // the choice of 7 x 7 shows that the box can appear at all.
        QVERIFY(!centre_rule->isVisible());

        choose_seven(fixture);
        QCOMPARE(fixture.window->session().side(), 7);
        QCOMPARE(fixture.board().rowCount(), 7);
        QCOMPARE(fixture.message(), QStringLiteral("Board of side 7."));
        QVERIFY(centre_rule->isVisible());
        QVERIFY(!centre_rule->accessibleName().isEmpty());
        // A new odd board has its centre cut out: read in the first position, open there.
        QCOMPARE(fixture.colour(3, 3), colour::open);
        // No group has a hole yet, so the centre is the one open cell.
        QCOMPARE(fixture.cells_in(colour::open), 1);
        QCOMPARE(
            tip(fixture, 3, 3),
            QStringLiteral("the centre, row 4, column 4: cut out, read in the first position"));
        // A turn leaves the centre where it is, so in the second position it is still cut out but
        // no longer read, and has a colour of its own.
        fixture.click("position_next_button");
        QCOMPARE(fixture.colour(3, 3), colour::centre_cut);

        // Read last, it is open in the fourth position only.
        centre_rule->setCurrentIndex(1);
        emit centre_rule->activated(1);
        QCOMPARE(fixture.window->session().convention().centre, velmar::analysis::Centre::last);
        QVERIFY(tip(fixture, 3, 3).endsWith(QStringLiteral("read in the last position")));
        QCOMPARE(fixture.colour(3, 3), colour::centre_cut);
        // The card stands in the second position, so two more steps bring it to the fourth.
        fixture.click("position_next_button");
        fixture.click("position_next_button");
        QCOMPARE(fixture.colour(3, 3), colour::open);
        // One undo brings back the earlier rule although two position steps came after it: turning
        // the card is not a step to undo.
        fixture.find<QAction>("undo_action")->trigger();
        QCOMPARE(centre_rule->currentIndex(), 0);
    }

    void the_centre_is_toggled_by_mouse_and_by_keyboard() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(letters_196());
        choose_seven(fixture);
        // The checks below read through this reference after every click and key, so they rely on
        // the window changing this same session in place.
        const velmar::workbench::Session& session = fixture.window->session();

        fixture.click_cell(3, 3);
        QVERIFY(!session.grille().centre_cut());
        QVERIFY(hatched(fixture, 3, 3));
        QVERIFY(tip(fixture, 3, 3).contains(QStringLiteral("covered, never read")));
        fixture.find<QAction>("undo_action")->trigger();
        QVERIFY(session.grille().centre_cut());
        QCOMPARE(fixture.colour(3, 3), colour::open);

        activate(fixture);
        QAbstractItemView* view = fixture.board_view();
        view->setFocus(Qt::OtherFocusReason);
        // Focus may arrive only after more events are handled, so this retries instead of checking
        // once.
        QTRY_VERIFY(view->hasFocus());
        // Starts one column to the left, so that the arrow key itself has to reach the centre.
        view->setCurrentIndex(fixture.board().index(3, 2));
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->currentIndex(), fixture.board().index(3, 3));
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(!session.grille().centre_cut());
        QVERIFY(hatched(fixture, 3, 3));
        // The second Space cuts the centre out again, so L is then tried on a centre that is a
        // hole.
        QTest::keyClick(view, Qt::Key_Space);
        QVERIFY(session.grille().centre_cut());
        // L: the centre is in no group, so it is never locked.
        QTest::keyClick(view, Qt::Key_L);
        QVERIFY(session.locked_groups().empty());
        QVERIFY(fixture.message().contains(QStringLiteral("The centre is in no group")));
    }

    // A bits key of 49 characters is read on the 7 x 7 board, and the reading is the text
    // written through it, the centre's letter read first.
    void a_key_reads_the_text_through_an_odd_grille() {
        using velmar::analysis::Grille;
        // One hole in each of the 12 groups gives 48 letters over four positions, and the centre
        // gives the 49th. The remainder picks which cell of a group is open: a first cell of 6
        // would open cells[2]. The centre belongs to no group and is set by itself.
        Grille key = Grille::of_side(7);
        for (const velmar::analysis::Group& group : velmar::analysis::board_groups_of_side(7))
            key.set_hole(group.cells[static_cast<std::size_t>(group.cells[0] % 4)]);
        key.set_hole(velmar::analysis::centre_index(7));
        const std::u16string plaintext = u"THEFERRYLEAVESATDAWNFROMTHENORTHPIERBRINGTHEMAPSX";
        QCOMPARE(plaintext.size(), std::size_t{49});
        // The default convention is used here and the window's rule is left alone, so the text
        // comes back only if both agree.
        const std::u16string cryptogram = velmar::analysis::encrypt(key, {}, plaintext);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(QString::fromStdU16String(cryptogram));
        // 49 letters fill no other board on offer, so nothing has to be chosen in the board box.
        QCOMPARE(fixture.window->session().side(), 7);
        QString bits;
        // The key has one character for each cell, in the order of the cell indexes.
        for (int cell = 0; cell < 49; ++cell)
            bits += key.is_hole(cell) ? u'1' : u'0';
        fixture.find<QLineEdit>("key_edit")->setText(bits);
        fixture.click("apply_key_button");
        QCOMPARE(fixture.message(), QStringLiteral("Key applied: a valid grille."));
        QCOMPARE(fixture.find<QTextEdit>("text_view")->toPlainText(),
                 QString::fromStdU16String(plaintext));
        QVERIFY(fixture.find<QPlainTextEdit>("diagnosis_view")
                    ->toPlainText()
                    .contains(QStringLiteral("valid")));
        // The crack runs on this board and reads grilles of its side.
        fixture.find<QSpinBox>("seed_spin")->setValue(3);
        fixture.find<QSpinBox>("threads_spin")->setValue(1);
        fixture.find<QSpinBox>("restarts_spin")->setValue(4);
        // A spy records only what is emitted after it is made, so it must exist before the click.
        QSignalSpy finished(fixture.window.get(), &velmar::workbench::Window::crack_finished);
        fixture.click("crack_button");
        QVERIFY(finished.wait(crack_timeout_ms));
        const velmar::workbench::Session& session = fixture.window->session();
        QVERIFY(session.report());
        QCOMPARE(session.report()->side, 7);
        // The loop below would pass on an empty list, so the list is checked first.
        QVERIFY(!session.readings().empty());
        for (const velmar::workbench::GrilleReading& reading : session.readings()) {
            QCOMPARE(reading.key.side(), 7);
            QVERIFY(reading.key.is_valid());
        }
        QCOMPARE(fixture.board().rowCount(), 7);
    }

    // The sheet of a 7 x 7 grille whose centre is read last: drawn as the print library draws
    // that card (its centre circled with the last position), and not as the card read first.
    void an_odd_grille_is_printed_with_its_centre_rule() {
        using velmar::analysis::Grille;
        Grille key = Grille::of_side(7);
        for (const velmar::analysis::Group& group : velmar::analysis::board_groups_of_side(7))
            key.set_hole(group.cells[static_cast<std::size_t>((group.cells[0] + 1) % 4)]);
        key.set_hole(velmar::analysis::centre_index(7));
        const velmar::analysis::Convention last{velmar::analysis::Turn::clockwise, 0, false,
                                                velmar::analysis::Centre::last};
        const std::u16string cryptogram = velmar::analysis::encrypt(
            key, last, u"THEFERRYLEAVESATDAWNFROMTHENORTHPIERBRINGTHEMAPSX");
        WorkbenchFixture fixture;
        fixture.use_cryptogram(QString::fromStdU16String(cryptogram));
        auto* centre_rule = fixture.find<QComboBox>("centre_combo");
        centre_rule->setCurrentIndex(1);
        // The rule is chosen before the key is applied; the check of the convention below shows
        // that applying a key keeps it.
        emit centre_rule->activated(1);
        QString bits;
        for (int cell = 0; cell < 49; ++cell)
            bits += key.is_hole(cell) ? u'1' : u'0';
        fixture.find<QLineEdit>("key_edit")->setText(bits);
        fixture.click("apply_key_button");
        QCOMPARE(fixture.window->session().convention().centre, velmar::analysis::Centre::last);

        QTemporaryDir folder;
        const QString printed = folder.filePath(QStringLiteral("grille.pdf"));
        // The chooser holds its own copy of the path and answers with it when the print action
        // asks for a file.
        fixture.window->set_file_chooser(
            [printed](velmar::workbench::Window::FileUse) { return printed; });
        fixture.find<QAction>("print_action")->trigger();
        QCOMPARE(fixture.message(), QStringLiteral("Printed to grille.pdf."));

        // Prints the same grille and cryptogram directly through the print library; only the
        // centre rule differs between its two calls. Each call writes its own file, so the
        // window's grille.pdf stays as it was.
        const auto sheet_of = [&](bool read_last) {
            velmar::print::SheetRequest request;
            request.grille.cells = 7;
            for (int cell = 0; cell < 49; ++cell)
                request.grille.holes.push_back(key.is_hole(cell));
            request.grille.centre_read_last = read_last;
            request.cryptogram = cryptogram;
            request.creator = QStringLiteral("velmar-grille-workbench");
            const QString path = folder.filePath(read_last ? QStringLiteral("last.pdf")
                                                           : QStringLiteral("first.pdf"));
            // write_sheet gives a true value on failure. The empty list returned then fails the
            // page counts below.
            if (velmar::print::write_sheet(path, velmar::print::SheetFormat::pdf, request))
                return std::vector<velmar::print_test::RenderedPage>{};
            return velmar::print_test::render_pdf(path);
        };
        // Rendered pages are compared, not the files' bytes, since a PDF may also carry data such
        // as its creation time.
        const auto pages = velmar::print_test::render_pdf(printed);
        const auto expected = sheet_of(true);
        const auto read_first = sheet_of(false);
        QCOMPARE(pages.size(), std::size_t{2});  // the grille and one block
        // Equal counts are required first, because the loop uses one index for both lists.
        QCOMPARE(expected.size(), pages.size());
        QCOMPARE(read_first.size(), pages.size());
        for (std::size_t page = 0; page < pages.size(); ++page)
            QVERIFY2(pages[page].image() == expected[page].image(),
                     qPrintable(QString::number(page)));
        // The two rules must give different pictures of the card; otherwise the match above would
        // not tell which rule was printed.
        QVERIFY(pages[0].image() != read_first[0].image());
    }
};

// The class is declared in this source file, so the moc output has to be included after it for the
// Q_OBJECT code to be built.
QTEST_MAIN(OddBoardTest)
#include "odd_board_test.moc"
