// The crack: run to its end on a small case, stopped in the middle of a large one, its
// readings taken, its key and report copied.
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include "tests/workbench_window/workbench_fixture.h"
#include "workbench/window/board_colours.h"

namespace colour = velmar::workbench::board_colour;
using velmar::workbench::Window;

namespace {

void choose_english(const WorkbenchFixture& fixture) {
    auto* language = fixture.find<QComboBox>("language_combo");
    const int english = language->findText(QStringLiteral("English"));
    QVERIFY(english > 0);
    language->setCurrentIndex(english);
    emit language->activated(english);
}

// Starts a seeded crack on two threads and waits for its end.
void crack_to_the_end(const WorkbenchFixture& fixture) {
    fixture.find<QSpinBox>("seed_spin")->setValue(7);
    fixture.find<QSpinBox>("threads_spin")->setValue(2);
    QSignalSpy finished(fixture.window.get(), &Window::crack_finished);
    fixture.click("crack_button");
    QVERIFY(!fixture.find<QPushButton>("crack_button")->isEnabled());
    QVERIFY(finished.wait(crack_timeout_ms));
}

}  // namespace

class CrackTest : public QObject {
    Q_OBJECT
private slots:
    void a_small_crack_ends_with_the_grille_on_the_board() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        choose_english(fixture);
        crack_to_the_end(fixture);
        QVERIFY(fixture.find<QPushButton>("crack_button")->isEnabled());
        QVERIFY(!fixture.find<QPushButton>("stop_button")->isEnabled());
        QVERIFY(fixture.window->session().report().has_value());
        const QString reading = fixture.find<QTextEdit>("text_view")->toPlainText();
        QVERIFY2(reading.startsWith(QStringLiteral("meet_me_at_the_old_mill")),
                 qPrintable(reading));
        QCOMPARE(fixture.cells_in(colour::open), 9);

        // The key on the clipboard is the one the cryptogram was made with.
        fixture.find<QComboBox>("notation_combo")->setCurrentIndex(1);
        fixture.click("copy_key_button");
        QCOMPARE(QGuiApplication::clipboard()->text(), sample::small_key);

        // The report as the command line writes it.
        fixture.click("copy_report_button");
        const QJsonObject report =
            QJsonDocument::fromJson(QGuiApplication::clipboard()->text().toUtf8()).object();
        QCOMPARE(report.value(QStringLiteral("key")).toString(), sample::small_key);
        QCOMPARE(report.value(QStringLiteral("size")).toInt(), 3);
        QCOMPARE(report.value(QStringLiteral("language")).toString(), QStringLiteral("en"));
        QCOMPARE(report.value(QStringLiteral("blocks")).toInt(), 1);
        QCOMPARE(report.value(QStringLiteral("text")).toString(), reading);
        QVERIFY(!report.value(QStringLiteral("alternatives")).toArray().isEmpty());
        // The language was chosen, so no ranking of languages is given.
        QVERIFY(!report.contains(QStringLiteral("languages")));
        for (const char* field : {"turn", "reverse", "score", "seconds", "restarts", "text_length",
                                  "confidence", "candidates"})
            QVERIFY2(report.contains(QLatin1String(field)), field);
    }

    void a_reading_clicked_is_taken() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        choose_english(fixture);
        crack_to_the_end(fixture);
        auto* readings = fixture.find<QListWidget>("readings_list");
        const auto& taken = fixture.window->session().readings();
        QCOMPARE(static_cast<std::size_t>(readings->count()), taken.size());
        QVERIFY(readings->count() >= 2);
        const QRect second = readings->visualItemRect(readings->item(1));
        QTest::mouseClick(readings->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QCOMPARE(fixture.window->session().convention(), taken[1].convention);
        QCOMPARE(fixture.find<QTextEdit>("text_view")->toPlainText(),
                 QString::fromStdU16String(taken[1].text));
        // Taking it is undone like any change.
        fixture.find<QAction>("undo_action")->trigger();
        QCOMPARE(fixture.window->session().convention(), taken[0].convention);
    }

    void a_crack_stopped_leaves_its_best_grille() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::large_cryptogram);
        choose_english(fixture);
        fixture.find<QSpinBox>("threads_spin")->setValue(2);
        QSignalSpy progressed(fixture.window.get(), &Window::crack_progressed);
        QSignalSpy finished(fixture.window.get(), &Window::crack_finished);
        fixture.click("crack_button");
        QVERIFY(progressed.wait(crack_timeout_ms));
        // While it runs the board shows the best grille so far, one hole in each group,
        QVERIFY(fixture.board().showing_live());
        QCOMPARE(fixture.cells_in(colour::open), 100);
        // and the reading what that grille reads, a line a block (the grille of no holes
        // before read nothing).
        const QStringList live = fixture.find<QTextEdit>("text_view")->toPlainText().split(u'\n');
        QCOMPARE(live.size(), 2);
        QCOMPARE(live[0].size() + live[1].size(), 800);
        QVERIFY(fixture.find<QPushButton>("stop_button")->isEnabled());
        fixture.click("stop_button");
        QVERIFY(finished.wait(crack_timeout_ms));
        QVERIFY(!fixture.board().showing_live());
        QVERIFY(fixture.window->session().report().has_value());
        QVERIFY(fixture.window->session().grille().is_valid());
        QCOMPARE(fixture.cells_in(colour::open), 100);
        QVERIFY(fixture.find<QPushButton>("crack_button")->isEnabled());
    }

    void closing_during_a_crack_stops_it() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::large_cryptogram);
        QSignalSpy progressed(fixture.window.get(), &Window::crack_progressed);
        QSignalSpy finished(fixture.window.get(), &Window::crack_finished);
        fixture.click("crack_button");
        QVERIFY(progressed.wait(crack_timeout_ms));
        QVERIFY(fixture.window->close());
        QVERIFY(!fixture.window->isVisible());
        // The search was asked to stop: it ends with its best so far, and the window can go.
        QVERIFY(finished.wait(crack_timeout_ms));
        QVERIFY(!fixture.window->session().cracking());
        QVERIFY(fixture.window->session().report().has_value());
        fixture.window.reset();
    }
};

QTEST_MAIN(CrackTest)
#include "crack_test.moc"
