// Files in and out: a text file read as the cryptogram, the printed sheet, the work saved and
// opened again, and unsaved work when the window closes.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "tests/workbench_window/workbench_fixture.h"
#include "workbench/window/board_colours.h"

namespace colour = velmar::workbench::board_colour;
using velmar::workbench::Window;

namespace {

QString write_file(const QTemporaryDir& folder, const char* name, const QByteArray& bytes) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// The file dialogs answer with this path, whatever they ask.
void answer_files_with(const WorkbenchFixture& fixture, const QString& path) {
    fixture.window->set_file_chooser([path](Window::FileUse) { return path; });
}

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void a_text_file_becomes_the_cryptogram() {
        WorkbenchFixture fixture;
        QTemporaryDir folder;
        // Line breaks and spaces are left out.
        const QByteArray text = sample::cryptogram.left(50).toUtf8() + "\n  " +
                                sample::cryptogram.mid(50).toUtf8() + "\n";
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
        const QString accented = QStringLiteral("\u00C9") + sample::cryptogram.mid(1);
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + sample::cryptogram.toUtf8() << sample::cryptogram;
        QTest::newRow("separate marks")
            << QByteArray("E\xCC\x81") + sample::cryptogram.mid(1).toUtf8() << accented;
        QTest::newRow("both") << QByteArray(
                                     "\xEF\xBB\xBF"
                                     "E\xCC\x81") +
                                     sample::cryptogram.mid(1).toUtf8()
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
        QCOMPARE(fixture.find<QPlainTextEdit>("cryptogram_edit")->toPlainText(), cryptogram);
    }

    void a_file_that_is_no_text_is_refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not UTF-8") << QByteArray("abcd\xff\xfe efgh") << QStringLiteral("UTF-8");
        QTest::newRow("larger than 1 MB")
            << QByteArray(Window::max_text_file + 1, 'a') << QStringLiteral("larger");
    }
    void a_file_that_is_no_text_is_refused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        auto* editor = fixture.find<QPlainTextEdit>("cryptogram_edit");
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
        fixture.use_cryptogram(sample::cryptogram);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("grille.pdf"));
        answer_files_with(fixture, path);
        fixture.find<QAction>("print_action")->trigger();
        QFile sheet(path);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        QVERIFY(sheet.read(5) == "%PDF-");
    }

    void the_work_saved_is_opened_again() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("work.vgw"));
        {
            WorkbenchFixture fixture;
            fixture.use_cryptogram(sample::cryptogram);
            fixture.click_cell(2, 3);
            QAbstractItemView* view = fixture.board_view();
            view->setFocus();
            view->setCurrentIndex(fixture.board().index(2, 3));
            QTest::keyClick(view, Qt::Key_L);
            fixture.click_cell(4, 1);
            QVERIFY(fixture.window->isWindowModified());
            answer_files_with(fixture, path);
            fixture.find<QAction>("save_work_action")->trigger();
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
        QCOMPARE(fixture.cells_in(colour::open), 1);
        QVERIFY(!fixture.window->isWindowModified());
    }

    void a_file_that_is_no_work_is_refused() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        QTemporaryDir folder;
        answer_files_with(fixture, write_file(folder, "notes.vgw", "shopping list\n"));
        fixture.find<QAction>("open_work_action")->trigger();
        QVERIFY(!fixture.message().isEmpty());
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
        QVERIFY(!fixture.window->close());
        QCOMPARE(asked, 1);
        QVERIFY(fixture.window->isVisible());

        // Save writes it where the dialog says, then the window closes.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kept.vgw"));
        answer_files_with(fixture, path);
        fixture.window->set_unsaved_question([] { return QMessageBox::Save; });
        QVERIFY(fixture.window->close());
        QVERIFY(QFile::exists(path));
    }

    void a_new_cryptogram_asks_about_unsaved_work() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        fixture.click_cell(2, 3);
        fixture.window->set_unsaved_question([] { return QMessageBox::Cancel; });
        fixture.use_cryptogram(sample::small_cryptogram);
        QCOMPARE(QString::fromStdU16String(fixture.window->session().cryptogram()),
                 sample::cryptogram);
        QCOMPARE(fixture.colour(2, 3), colour::open);
        // The text pasted stays in the editor for later.
        QCOMPARE(fixture.find<QPlainTextEdit>("cryptogram_edit")->toPlainText(),
                 sample::small_cryptogram);
        fixture.window->set_unsaved_question([] { return QMessageBox::Discard; });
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
            asked = true;
            return QMessageBox::Cancel;
        });
        QVERIFY(fixture.window->close());
        QVERIFY(!asked);
    }
};

QTEST_MAIN(FilesTest)
#include "files_test.moc"
