// Files in and out: a text file read as the cryptogram, the printed sheet, the work saved and
// opened again, and unsaved work when the window closes.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "tests/workbench_window/workbench_fixture.h"
#include "workbench/window/board_colours.h"

namespace colour = velmar::workbench::board_colour;
using velmar::workbench::Window;

namespace {

// Writes the bytes unchanged: without QIODevice::Text no line end is translated. The file is
// closed when it leaves the scope, so the content is on disk before a window reads the path. A
// failed open or a short write gives an empty path.
QString write_file(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// The file dialogs answer with this path, whatever they ask.
void answer_files_with(const WorkbenchFixture& fixture, const QString& path) {
    // The path is captured by value because the chooser is called after this function has
    // returned, and many callers pass a temporary. The use asked for is ignored, so one answer
    // serves opening, saving and printing.
    fixture.window->set_file_chooser([path](Window::FileUse) { return path; });
}

// The text in UTF-16 with its byte-order mark, little or big endian.
QByteArray utf16_with_mark(const QString& text, bool little) {
    // Neither mark holds a zero byte, so building the array from a plain literal does not cut it
    // short.
    QByteArray bytes = little ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    // Each QChar is one UTF-16 unit, split into two bytes. U+00C9 has high 00 and low C9: it goes
    // out as C9 00 in little endian and as 00 C9 in big endian.
    for (const QChar c : text) {
        const auto high = static_cast<char>(c.unicode() >> 8);
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(little ? low : high);
        bytes.append(little ? high : low);
    }
    return bytes;
}

// A text string as a PDF writes it in its document's information: UTF-16 big endian after a
// byte-order mark, in parentheses.
QByteArray pdf_text(const char* text) {
    QByteArray bytes("(\xFE\xFF");
    // A zero high byte before each character is right for ASCII only: "ve" becomes 00 76 00 65.
    // Parentheses and backslashes would need escaping in a PDF string, so the text must hold none.
    for (const char* c = text; *c != '\0'; ++c)
        bytes.append('\0').append(*c);
    return bytes.append(')');
}

// The sample's cryptogram with its key applied: a valid grille to print.
void use_the_sample_with_its_key(const WorkbenchFixture& fixture) {
    fixture.use_cryptogram(sample::cryptogram);
    auto* key = fixture.find<QLineEdit>("key_edit");
    key->setText(sample::key);
    fixture.click("apply_key_button");
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the rows for the slot of the same name without the ending; the pairing goes by name, not by
// place in the class. Every test makes its own fixture and, where it needs files, its own
// temporary folder, so no test depends on what another left behind.
class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void a_text_file_becomes_the_cryptogram() {
        WorkbenchFixture fixture;
        QTemporaryDir folder;
        // Line breaks and spaces are left out.
        const QByteArray text = sample::cryptogram.left(50).toUtf8() + "\n  " +
                                sample::cryptogram.mid(50).toUtf8() + "\n";
        // The text is broken after 50 characters by a line break and two spaces and ends in
        // another line break. The comparison below holds only if all four are dropped and nothing
        // else is.
        answer_files_with(fixture, write_file(folder, "cryptogram.txt", text));
        fixture.find<QAction>("open_text_action")->trigger();
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
        QCOMPARE(fixture.board().rowCount(), 10);
    }

    // An editor's byte-order mark is no cell, and a letter saved with its accent as a separate
    // mark is the one letter.
    void a_text_file_is_read_in_nfc_without_its_byte_order_mark_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("cryptogram");
        // The first letter is replaced by the single unit U+00C9, so the expected text is as long
        // as the sample and still fills its board. Left as two units, an accented letter would
        // make it one too long.
        const QString accented = QStringLiteral("\u00C9") + sample::cryptogram.mid(1);
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + sample::cryptogram.toUtf8() << sample::cryptogram;
        // CC 81 is U+0301, the combining acute accent, in UTF-8. With the E before it, it must be
        // composed to U+00C9.
        QTest::newRow("separate marks")
            << QByteArray("E\xCC\x81") + sample::cryptogram.mid(1).toUtf8() << accented;
        // The literal is split in two because a hex escape takes every hex digit after it: written
        // in one piece, \xBFE would be read as a single escape.
        QTest::newRow("both") << QByteArray(
                                     "\xEF\xBB\xBF"
                                     "E\xCC\x81") +
                                     sample::cryptogram.mid(1).toUtf8()
                              << accented;
        QTest::newRow("UTF-16 little endian with its mark")
            << utf16_with_mark(accented, true) << accented;
        QTest::newRow("UTF-16 big endian with its mark")
            << utf16_with_mark(accented, false) << accented;
        // Decoding and composing must both happen here: the bytes decode to an E followed by
        // U+0301, one unit more than the expected text.
        QTest::newRow("UTF-16 with separate marks")
            << utf16_with_mark(QStringLiteral("E\u0301") + sample::cryptogram.mid(1), true)
            << accented;
    }
    void a_text_file_is_read_in_nfc_without_its_byte_order_mark() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, cryptogram);
        WorkbenchFixture fixture;
        QTemporaryDir folder;
        answer_files_with(fixture, write_file(folder, "cryptogram.txt", bytes));
        fixture.find<QAction>("open_text_action")->trigger();
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()), cryptogram);
        // The editor must show the normalised text as well, not the one decoded from the file.
        QCOMPARE(fixture.find<QPlainTextEdit>("cryptogram_edit")->toPlainText(), cryptogram);
    }

    void a_file_that_is_no_text_is_refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The byte FF cannot occur in UTF-8. It stands in the middle, so the FF FE pair is not
        // taken for a byte-order mark.
        QTest::newRow("not UTF-8") << QByteArray("abcd\xff\xfe efgh") << QStringLiteral("UTF-8");
        // Dropping the first two bytes removes the mark. ASCII letters in UTF-16 are still valid
        // UTF-8 with a zero byte beside each letter, so a check of UTF-8 alone would let such a
        // file through.
        QTest::newRow("UTF-16 without a mark")
            << utf16_with_mark(sample::cryptogram, true).mid(2)
            << QStringLiteral("UTF-16 without a byte-order mark");
        // The mark and all units but the last are whole; the last has lost its second byte.
        QTest::newRow("UTF-16 cut") << utf16_with_mark(sample::cryptogram, false).chopped(1)
                                    << QStringLiteral("odd number of bytes");
        // One byte over the bound, and plain ASCII otherwise, so that the size is the only reason
        // to refuse it.
        QTest::newRow("larger than 1 MB")
            << QByteArray(Window::max_text_file + 1, 'a') << QStringLiteral("larger");
    }

    // A device has no size to check first: the bound is counted while reading, for a
    // text and for work alike.
    void a_link_to_an_endless_device_is_refused_past_the_bound_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("text") << QStringLiteral("open_text_action");
        QTest::newRow("work") << QStringLiteral("open_work_action");
    }
    void a_link_to_an_endless_device_is_refused_past_the_bound() {
        QFETCH(QString, action);
        if (!QFileInfo::exists(QStringLiteral("/dev/zero"))) QSKIP("no /dev/zero here");
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        QTemporaryDir folder;
        // The link has the same name for both actions, so the ending .vgw does not decide how it
        // is read.
        const QString link = folder.filePath(QStringLiteral("zero.vgw"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), link));
        answer_files_with(fixture, link);
        fixture.find<QAction>(qPrintable(action))->trigger();
        // A reader that waited for the end of the file would not come back from the trigger above,
        // since /dev/zero has no end.
        QVERIFY2(fixture.message().contains(QStringLiteral("larger than 1 MB")),
                 qPrintable(fixture.message()));
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
    }

    // Saving or printing to a name that is no regular file is refused, and the thing named is
    // left as it was: a FIFO stays a FIFO, nothing is written into a directory.
    void an_output_that_is_no_regular_file_is_refused_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("kind");
        for (const char* action : {"save_work_action", "print_action"}) {
            // addRow builds the row's name in printf style, which keeps the four rows apart. The
            // literal "fifo" goes into the QString column through Qt Test's own overload.
            QTest::addRow("%s to a FIFO", action) << QString::fromLatin1(action) << "fifo";
            QTest::addRow("%s to a directory", action) << QString::fromLatin1(action) << "dir";
        }
    }
    void an_output_that_is_no_regular_file_is_refused() {
        QFETCH(QString, action);
        QFETCH(QString, kind);
        WorkbenchFixture fixture;
        use_the_sample_with_its_key(fixture);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("out.pdf"));
        // Opening a FIFO for writing waits until someone reads it, and nobody does here. The kind
        // of file has to be found out before such an open, or the test would hang.
        if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("out.pdf")));
        answer_files_with(fixture, path);
        fixture.find<QAction>(qPrintable(action))->trigger();
        QVERIFY2(fixture.message().contains(QStringLiteral("not a regular file")),
                 qPrintable(fixture.message()));
        // The word struct is needed because stat is also the name of the function called below.
        // That call must succeed: the thing named has to be there still, not removed or renamed
        // away.
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
        if (kind == QLatin1String("fifo"))
            QVERIFY(S_ISFIFO(after.st_mode));
        else
            QVERIFY(S_ISDIR(after.st_mode) && QDir(path).isEmpty());
        // QDir::System is needed to list a FIFO; without it that row would see an empty folder.
        // The exact comparison also shows an unhidden file left beside the output.
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System),
            QStringList{QStringLiteral("out.pdf")});
    }
    void a_file_that_is_no_text_is_refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        auto* editor = fixture.find<QPlainTextEdit>("cryptogram_edit");
        // The editor gets a text that differs from the cryptogram in use, so the two checks at the
        // end tell apart an overwritten editor and a replaced cryptogram.
        editor->setPlainText(QStringLiteral("typed by hand"));
        QTemporaryDir folder;
        answer_files_with(fixture, write_file(folder, "file.txt", bytes));
        fixture.find<QAction>("open_text_action")->trigger();
        QVERIFY2(fixture.message().contains(reason), qPrintable(fixture.message()));
        QCOMPARE(editor->toPlainText(), QStringLiteral("typed by hand"));
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
    }

    void the_sheet_is_printed_to_pdf() {
        WorkbenchFixture fixture;
        use_the_sample_with_its_key(fixture);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("grille.pdf"));
        answer_files_with(fixture, path);
        fixture.find<QAction>("print_action")->trigger();
        QFile sheet(path);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QByteArray pdf = sheet.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // The PDF names the program that made it.
        QVERIFY(pdf.contains("/Creator " + pdf_text("velmar-grille-workbench")));
        QVERIFY(!pdf.contains(pdf_text("velmar-grille-cli")));
        // The message gives the file's name alone, without its folder.
        QCOMPARE(fixture.message(), QStringLiteral("Printed to grille.pdf."));
    }

    // A grille that is not valid cuts a card that cannot work: it is refused as the command
    // line's print refuses it, before any file is asked for, and nothing is written.
    void a_grille_that_is_not_valid_is_not_printed_data() {
        QTest::addColumn<int>("covered");  // a hole of the key covered, or -1 for no key
        QTest::addColumn<QString>("reason");
        QTest::newRow("no holes") << -1 << QStringLiteral("There is no grille to print yet");
        // The first 1 in the key is a hole. Its index counts the cells row by row, ten to a row.
        QTest::newRow("one hole covered")
            << static_cast<int>(sample::key.indexOf(u'1'))
            << QStringLiteral("The grille is not valid, so its card could not work: ");
    }
    void a_grille_that_is_not_valid_is_not_printed() {
        QFETCH(int, covered);
        QFETCH(QString, reason);
        WorkbenchFixture fixture;
        if (covered < 0)
            fixture.use_cryptogram(sample::cryptogram);
        else
            use_the_sample_with_its_key(fixture);
        // An index of 13 would be row 13 / 10 = 1 and column 13 % 10 = 3. Clicking an open cell
        // covers it, which leaves its group without a hole.
        if (covered >= 0) fixture.click_cell(covered / 10, covered % 10);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("grille.pdf"));
        int asked = 0;
        // The chooser counts its calls but still answers with a usable path. If the window did
        // ask, the sheet could be written and the checks on the folder would fail as well.
        fixture.window->set_file_chooser([&](Window::FileUse) {
            ++asked;
            return path;
        });
        fixture.find<QAction>("print_action")->trigger();
        QVERIFY2(fixture.message().startsWith(reason), qPrintable(fixture.message()));
        QCOMPARE(asked, 0);
        // Printing is also called directly, past the action and its file question, and has to
        // refuse the same grille by itself.
        QVERIFY(!fixture.window->print_sheet(path));
        QVERIFY(!QFile::exists(path));
        QVERIFY(QDir(folder.path()).isEmpty());
        // Only the row with a key has a fault to name; the other is told that there is no grille
        // yet.
        if (covered >= 0) {
            // The fault is named as the command line names it, with what to mend.
            const std::string faults =
                velmar::analysis::key_faults(fixture.window->session().diagnosis()).front();
            QVERIFY2(fixture.message().contains(QString::fromStdString(faults)),
                     qPrintable(fixture.message()));
            QVERIFY(fixture.message().endsWith(
                QStringLiteral("Mend it to one hole in every group, then print.")));
        }
    }

    // A text or work that is refused is refused before any question about unsaved work, and
    // the work and the editor stay as they were.
    void a_refused_text_is_refused_before_asking_to_save_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("bytes");
        // The 16 digits would fill a board of size 2, as the 16 letters of the last row do, so the
        // length is not what is refused here.
        QTest::newRow("use cryptogram")
            << QStringLiteral("use_cryptogram_button") << QByteArray("1234 5678 9012 3456");
        // Seven letters fill no square board, while the letters themselves are acceptable.
        QTest::newRow("use cryptogram of no board's length")
            << QStringLiteral("use_cryptogram_button") << QByteArray("abcdefg");
        QTest::newRow("open text")
            << QStringLiteral("open_text_action") << QByteArray("1234 5678 9012 3456");
        QTest::newRow("open text not UTF-8")
            << QStringLiteral("open_text_action") << QByteArray("abcd\xff");
        QTest::newRow("open work")
            << QStringLiteral("open_work_action") << QByteArray("shopping list\n");
        // The fields are those of a complete work file of size 2, with 16 letters for its 16
        // cells. The crib asks for eight Zs where the cryptogram has only four, so no grille can
        // read it. This fault shows only once the fields are compared with each other, and it
        // still has to come before the question.
        QTest::newRow("open work whose crib fits no grille")
            << QStringLiteral("open_work_action")
            << QByteArray(
                   "velmar-grille-workbench 1\ncryptogram: ZZZZABCDEFGHIJKL\nsize: 2\nturn: "
                   "clockwise\nstart: 0\nreverse: no\nlanguage: auto\nkey: "
                   "0000000000000000\nlocks:\ncrib: 6 ZZZZZZZZ\n");
    }
    void a_refused_text_is_refused_before_asking_to_save() {
        QFETCH(QString, action);
        QFETCH(QByteArray, bytes);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        // The click leaves unsaved work. Without it no question would be due anyway, and a count
        // of 0 would prove nothing.
        fixture.click_cell(2, 3);
        auto* editor = fixture.find<QPlainTextEdit>("cryptogram_edit");
        QTemporaryDir folder;
        answer_files_with(fixture, write_file(folder, "file.txt", bytes));
        // For the button the editor is the source, so it must hold the refused text itself. For
        // the actions the source is the file, and the editor holds something else that must
        // survive.
        const QString typed = action == QLatin1String("use_cryptogram_button")
                                  ? QString::fromUtf8(bytes)
                                  : QStringLiteral("typed by hand");
        editor->setPlainText(typed);
        int asked = 0;
        fixture.window->set_unsaved_question([&asked] {
            ++asked;
            // Discard lets the window go on, so a question asked too early could also cost the
            // work, which the checks at the end would show.
            return QMessageBox::Discard;
        });
        // The ending of the name decides how it is set off: a button is clicked, a menu action is
        // triggered.
        if (action.endsWith(QLatin1String("_button")))
            fixture.click(qPrintable(action));
        else
            fixture.find<QAction>(qPrintable(action))->trigger();
        QCOMPARE(asked, 0);
        QVERIFY(!fixture.message().isEmpty());
        // The check for an empty message comes first because front() must not be called on an
        // empty string.
        QVERIFY2(fixture.message().front().isUpper(), qPrintable(fixture.message()));
        QCOMPARE(editor->toPlainText(), typed);
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
        QCOMPARE(fixture.colour(2, 3), colour::open);
        // A refusal must not count as a save: the hole opened by hand is still unsaved.
        QVERIFY(fixture.window->isWindowModified());
    }

    // A text that is taken asks about unsaved work once, whichever way it comes in.
    void a_taken_text_asks_once_about_unsaved_work_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("use cryptogram") << QStringLiteral("use_cryptogram_button");
        QTest::newRow("open text") << QStringLiteral("open_text_action");
    }
    void a_taken_text_asks_once_about_unsaved_work() {
        QFETCH(QString, action);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        QTemporaryDir folder;
        // The small cryptogram goes both into the file and into the editor, so the same
        // preparation serves the button and the action.
        answer_files_with(fixture,
                          write_file(folder, "small.txt", sample::small_cryptogram.toUtf8()));
        fixture.find<QPlainTextEdit>("cryptogram_edit")->setPlainText(sample::small_cryptogram);
        // A counter and not a flag: opening a text both reads a file and replaces the cryptogram,
        // and a question at each of the two steps would give 2.
        int asked = 0;
        fixture.window->set_unsaved_question([&asked] {
            ++asked;
            return QMessageBox::Discard;
        });
        if (action.endsWith(QLatin1String("_button")))
            fixture.click(qPrintable(action));
        else
            fixture.find<QAction>(qPrintable(action))->trigger();
        QCOMPARE(asked, 1);
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::small_cryptogram);
    }

    void the_work_saved_is_opened_again() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("work.vgw"));
        {
            WorkbenchFixture fixture;
            fixture.use_cryptogram(sample::cryptogram);
            fixture.click_cell(2, 3);
            QAbstractItemView* view = fixture.board_view();
            // L acts on the current cell, so the view gets the focus and cell (2, 3) is made
            // current before the key is sent.
            view->setFocus();
            view->setCurrentIndex(fixture.board().index(2, 3));
            QTest::keyClick(view, Qt::Key_L);
            // The second hole stays unlocked, so the file has to keep a locked and an unlocked one
            // apart.
            fixture.click_cell(4, 1);
            QVERIFY(fixture.window->isWindowModified());
            answer_files_with(fixture, path);
            fixture.find<QAction>("save_work_action")->trigger();
            // A save that succeeds clears the mark of unsaved work.
            QVERIFY(!fixture.window->isWindowModified());
        }
        WorkbenchFixture fixture;
        answer_files_with(fixture, path);
        fixture.find<QAction>("open_work_action")->trigger();
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
        QCOMPARE(fixture.find<QPlainTextEdit>("cryptogram_edit")->toPlainText(),
                 sample::cryptogram);
        QCOMPARE(fixture.colour(2, 3), colour::open_locked);
        QCOMPARE(fixture.colour(4, 1), colour::open);
        // A locked hole has a colour of its own and is not counted here. One cell in the plain
        // colour and one locked make the two holes that were saved.
        QCOMPARE(fixture.cells_in(colour::open), 1);
        // Filling the board from a file is no change by the user, so the work just opened counts
        // as saved.
        QVERIFY(!fixture.window->isWindowModified());
    }

    void a_file_that_is_no_work_is_refused() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        QTemporaryDir folder;
        // The name has the ending used for work, so the refusal must come from the content.
        answer_files_with(fixture, write_file(folder, "notes.vgw", "shopping list\n"));
        fixture.find<QAction>("open_work_action")->trigger();
        QVERIFY(!fixture.message().isEmpty());
        // The hole opened before is still there: a failed opening does not clear the board.
        QCOMPARE(fixture.colour(2, 3), colour::open);
    }

    void unsaved_work_is_asked_about_on_closing() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        int asked = 0;
        fixture.window->set_unsaved_question([&asked] {
            ++asked;
            return QMessageBox::Cancel;
        });
        // close() gives false when the window declines the close event, which is what Cancel must
        // lead to.
        QVERIFY(!fixture.window->close());
        QCOMPARE(asked, 1);
        QVERIFY(fixture.window->isVisible());

        // Save writes it where the dialog says, then the window closes.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kept.vgw"));
        answer_files_with(fixture, path);
        // The second answer replaces the counting one. The chooser was set just before, because
        // Save on work without a file has to ask for a path.
        fixture.window->set_unsaved_question([] { return QMessageBox::Save; });
        QVERIFY(fixture.window->close());
        QVERIFY(QFile::exists(path));
    }

    void a_new_cryptogram_asks_about_unsaved_work() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        fixture.window->set_unsaved_question([] { return QMessageBox::Cancel; });
        // Cancel keeps the old cryptogram on the board, and the hole with it, while the new text
        // is already in the editor.
        fixture.use_cryptogram(sample::small_cryptogram);
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
        QCOMPARE(fixture.colour(2, 3), colour::open);
        // The text pasted stays in the editor for later.
        QCOMPARE(fixture.find<QPlainTextEdit>("cryptogram_edit")->toPlainText(),
                 sample::small_cryptogram);
        fixture.window->set_unsaved_question([] { return QMessageBox::Discard; });
        // The button alone is enough now: it takes the text that the cancelled attempt left in the
        // editor.
        fixture.click("use_cryptogram_button");
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::small_cryptogram);
    }

    void saved_work_closes_without_asking() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        QTemporaryDir folder;
        answer_files_with(fixture, folder.filePath(QStringLiteral("work.vgw")));
        fixture.find<QAction>("save_work_action")->trigger();
        bool asked = false;
        fixture.window->set_unsaved_question([&asked] {
            // With Cancel as the answer, a needless question would also keep the window open, so
            // both checks below would catch it.
            asked = true;
            return QMessageBox::Cancel;
        });
        QVERIFY(fixture.window->close());
        QVERIFY(!asked);
    }
};

// Makes the main function, with a QApplication for the widgets. The moc file is included after it
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(FilesTest)
#include "files_test.moc"
