// The crack: run to its end on a small case, stopped in the middle of a large one, its
// readings taken, its key and report copied.
#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <optional>

#include "tests/workbench_window/workbench_fixture.h"
#include "workbench/window/board_colours.h"
#include "workbench/window/crack_plot.h"

namespace colour = velmar::workbench::board_colour;
using velmar::workbench::CrackPlot;
using velmar::workbench::Window;

namespace {

void choose_language(const WorkbenchFixture& fixture, const QString& name) {
    auto* language = fixture.find<QComboBox>("language_combo");
    const int index = language->findText(name);
    QVERIFY(index > 0);
    language->setCurrentIndex(index);
    emit language->activated(index);
}

void choose_english(const WorkbenchFixture& fixture) {
    choose_language(fixture, QStringLiteral("English"));
}

// Starts a seeded crack on two threads, at most `restarts` of them (0: no limit, as the
// command line searches), and waits for its end.
void crack_to_the_end(const WorkbenchFixture& fixture, int seed = 7, int restarts = 0) {
    fixture.find<QSpinBox>("seed_spin")->setValue(seed);
    fixture.find<QSpinBox>("threads_spin")->setValue(2);
    fixture.find<QSpinBox>("restarts_spin")->setValue(restarts);
    QSignalSpy finished(fixture.window.get(), &Window::crack_finished);
    fixture.click("crack_button");
    QVERIFY(!fixture.find<QPushButton>("crack_button")->isEnabled());
    QVERIFY(finished.wait(crack_timeout_ms));
}

void apply_key(const WorkbenchFixture& fixture, const QString& key) {
    fixture.find<QLineEdit>("key_edit")->setText(key);
    fixture.click("apply_key_button");
}

// A valid grille at N = 5 that reads nothing: every group's hole in the top-left quarter.
const QString top_left_key = [] {
    QString bits;
    for (int row = 0; row < 10; ++row)
        bits += row < 5 ? QStringLiteral("1111100000") : QStringLiteral("0000000000");
    return bits;
}();

// The numbers the status line writes once a crack has ended, read back.
struct EndLine {
    qulonglong restarts = 0;
    double seconds = 0;
    double score = 0;
    double confidence = 0;
    double reading_share = 0;
    double end_share = 0;
    bool confirmed = false;
};

std::optional<EndLine> read_end_line(const QString& line) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d+) restarts? in (\d+\.\d) s, score (-?\d+\.\d{3}), confidence (\d\.\d\d) )"
        R"(\(reading's share (\d\.\d\d), end's share (\d\.\d\d), (confirmed|not confirmed)\)$)"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) return std::nullopt;
    return EndLine{match.captured(1).toULongLong(),
                   match.captured(2).toDouble(),
                   match.captured(3).toDouble(),
                   match.captured(4).toDouble(),
                   match.captured(5).toDouble(),
                   match.captured(6).toDouble(),
                   match.captured(7) == QStringLiteral("confirmed")};
}

// The command line's way of writing a probability: two decimals, rounded down.
double rounded_down(double probability) {
    return std::floor(probability * 100) / 100;
}

// Qt's Fusion style takes a double-click as the activation; Enter does it on any style.
void activate(QListWidget* list, int row, const QString& how) {
    const QRect rect = list->visualItemRect(list->item(row));
    if (how == QStringLiteral("double-click")) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    } else if (how == QStringLiteral("Enter")) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        QTest::mouseClick(
            list->window()->findChild<QPushButton*>(QStringLiteral("take_reading_button")),
            Qt::LeftButton);
    }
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

    void one_click_chooses_a_reading_and_activating_takes_it_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("double-click") << QStringLiteral("double-click");
        QTest::newRow("Enter") << QStringLiteral("Enter");
        QTest::newRow("button") << QStringLiteral("button");
    }
    void one_click_chooses_a_reading_and_activating_takes_it() {
        QFETCH(QString, how);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::small_cryptogram);
        choose_english(fixture);
        crack_to_the_end(fixture);
        QVERIFY2(fixture.message().startsWith(QStringLiteral("Crack ended")),
                 qPrintable(fixture.message()));
        auto* readings = fixture.find<QListWidget>("readings_list");
        auto* take = fixture.find<QPushButton>("take_reading_button");
        const auto& taken = fixture.window->session().readings();
        QCOMPARE(static_cast<std::size_t>(readings->count()), taken.size());
        QVERIFY(readings->count() >= 2);
        QVERIFY(!take->isEnabled());

        // One click chooses the row and changes nothing else.
        const QRect second = readings->visualItemRect(readings->item(1));
        QTest::mouseClick(readings->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QCOMPARE(readings->currentRow(), 1);
        QCOMPARE(fixture.window->session().convention(), taken[0].convention);
        QVERIFY(take->isEnabled());

        activate(readings, 1, how);
        QCOMPARE(fixture.window->session().convention(), taken[1].convention);
        QCOMPARE(fixture.find<QTextEdit>("text_view")->toPlainText(),
                 QString::fromStdU16String(taken[1].text));
        // The message names the reading as its row does.
        const QString row = readings->item(1)->text();
        const QString name = row.left(row.indexOf(u':'));
        QVERIFY2(name.startsWith(QStringLiteral("start ")), qPrintable(row));
        QCOMPARE(fixture.message(), QStringLiteral("Took the reading %1.").arg(name));

        // Taking it is undone like any change, and the message no longer says it was taken.
        fixture.find<QAction>("undo_action")->trigger();
        QCOMPARE(fixture.window->session().convention(), taken[0].convention);
        QVERIFY2(!fixture.message().contains(QStringLiteral("Took")),
                 qPrintable(fixture.message()));
        // Undone to before the crack, nothing says the crack's reading is on the board.
        fixture.find<QAction>("undo_action")->trigger();
        QVERIFY(!fixture.window->session().grille().is_valid());
        QVERIFY2(!fixture.message().contains(QStringLiteral("Crack ended")),
                 qPrintable(fixture.message()));
    }

    // The plot's caption, the status line and the report hold the same numbers: while the
    // crack runs one poll's, once it has ended (or was stopped) the report's own.
    void the_plot_the_line_and_the_report_agree_data() {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("ended") << false;
        QTest::newRow("stopped") << true;
    }
    void the_plot_the_line_and_the_report_agree() {
        QFETCH(bool, stopped);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        choose_english(fixture);
        auto* plot = fixture.find<CrackPlot>("crack_plot");
        auto* line = fixture.find<QLabel>("crack_status_label");
        QStringList disagreements;
        int polls = 0;
        QObject::connect(fixture.window.get(), &Window::crack_progressed, [&] {
            ++polls;
            // "best -227.055" and "6 restarts, 0.4 s" against
            // "Searching: 6 restarts in 0.4 s, best score -227.055".
            const QString best = plot->score_caption().mid(QStringLiteral("best ").size());
            const QString expected = QStringLiteral("Searching: %1, best score %2")
                                         .arg(plot->progress_caption().replace(
                                                  QStringLiteral(", "), QStringLiteral(" in ")),
                                              best);
            if (!plot->score_caption().startsWith(QStringLiteral("best ")) ||
                line->text() != expected)
                disagreements << plot->score_caption() + u'|' + plot->progress_caption() + u'|' +
                                     line->text();
        });
        fixture.find<QSpinBox>("threads_spin")->setValue(2);
        QSignalSpy finished(fixture.window.get(), &Window::crack_finished);
        fixture.click("crack_button");
        if (stopped) fixture.click("stop_button");
        QVERIFY(finished.wait(crack_timeout_ms));
        QVERIFY(polls > 0);
        QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(u'\n')));

        const auto& report = fixture.window->session().report();
        QVERIFY(report.has_value());
        QCOMPARE(report->confirmed, !stopped);
        const std::optional<EndLine> end = read_end_line(line->text());
        QVERIFY2(end.has_value(), qPrintable(line->text()));
        QCOMPARE(end->restarts, static_cast<qulonglong>(report->restarts));
        QVERIFY(std::abs(end->seconds - report->seconds) <= 0.05 + 1e-9);
        QVERIFY(std::abs(end->score - report->score) <= 0.0005 + 1e-9);
        QCOMPARE(end->confidence, rounded_down(report->confidence));
        QCOMPARE(end->reading_share, rounded_down(report->reading_share));
        QCOMPARE(end->end_share, rounded_down(report->end_share));
        QCOMPARE(end->confirmed, report->confirmed);
        // The plot ends on the report's point, and its caption writes the line's numbers.
        QCOMPARE(plot->score_caption(), QStringLiteral("score %1").arg(report->score, 0, 'f', 3));
        QCOMPARE(plot->progress_caption(),
                 QStringLiteral("%1 restart%2, %3 s")
                     .arg(end->restarts)
                     .arg(end->restarts == 1 ? QString() : QStringLiteral("s"))
                     .arg(report->seconds, 0, 'f', 1));
        QCOMPARE(plot->history().back().score, report->score);
        QCOMPARE(plot->history().back().restarts, report->restarts);

        // Each reading's row shows its share among the readings, named so, never as the
        // answer's confidence; the first one's is the report's reading's share.
        auto* readings = fixture.find<QListWidget>("readings_list");
        const auto& taken = fixture.window->session().readings();
        QCOMPARE(static_cast<std::size_t>(readings->count()), taken.size());
        QCOMPARE(taken.front().share, report->reading_share);
        for (int row = 0; row < readings->count(); ++row) {
            const QString text = readings->item(row)->text();
            const auto& reading = taken[static_cast<std::size_t>(row)];
            QVERIFY2(text.contains(QStringLiteral(": share %1, score %2: ")
                                       .arg(rounded_down(reading.share), 0, 'f', 2)
                                       .arg(reading.score, 0, 'f', 3)),
                     qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("confidence")) && !text.contains(u'%'),
                     qPrintable(text));
            // Starts counted as the command line counts them: from the key printed, 0 to 3,
            // which at the board's start 0 is the report's key, as in its alternatives.
            const auto& alternative = report->alternatives[static_cast<std::size_t>(row)];
            QVERIFY2(
                text.startsWith(QStringLiteral("start %1, ").arg(alternative.convention.start)),
                qPrintable(text));
        }
        // Below the bar the message says what is in doubt, as the command line's warning does.
        if (report->confidence < 0.9)
            QVERIFY2(fixture.message().contains(QStringLiteral("before its restarts agreed")) ||
                         fixture.message().contains(QStringLiteral("runner-up")) ||
                         fixture.message().contains(QStringLiteral("where the text ends")),
                     qPrintable(fixture.message()));
    }

    // A crack's best reading replaces a grille the board holds only when it reads better and
    // is sure; else the user is asked, and a No keeps the board with the readings listed.
    void a_crack_asks_before_it_replaces_the_boards_grille_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("restarts");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("yes");
        const QString english = QStringLiteral("English");
        const QString german = QStringLiteral("German");
        const QString worse = QStringLiteral("worse than the");
        const QString unsure = QStringLiteral("not sure");
        // One German restart on this English text misses the grille (seed 1).
        QTest::newRow("empty board")
            << english << QString() << 7 << 0 << false << QString() << false;
        QTest::newRow("a grille that reads worse, a sure crack")
            << english << top_left_key << 7 << 0 << false << QString() << false;
        QTest::newRow("the right grille, a worse reading declined")
            << german << sample::key << 1 << 1 << true << worse << false;
        QTest::newRow("the right grille, a worse reading accepted")
            << german << sample::key << 1 << 1 << true << worse << true;
        QTest::newRow("a better reading, unsure, declined")
            << english << top_left_key << 7 << 1 << true << unsure << false;
    }
    void a_crack_asks_before_it_replaces_the_boards_grille() {
        QFETCH(QString, language);
        QFETCH(QString, board);
        QFETCH(int, seed);
        QFETCH(int, restarts);
        QFETCH(bool, asked);
        QFETCH(QString, why);
        QFETCH(bool, yes);
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        choose_language(fixture, language);
        if (!board.isEmpty()) apply_key(fixture, board);
        const auto before = fixture.window->session().grille();
        QStringList questions;
        fixture.window->set_replace_question([&](const QString& text) {
            questions << text;
            return yes ? QMessageBox::Yes : QMessageBox::No;
        });
        crack_to_the_end(fixture, seed, restarts);
        const auto& session = fixture.window->session();
        QVERIFY(session.report().has_value());
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) QVERIFY2(questions.front().contains(why), qPrintable(questions.front()));
        const bool taken = !asked || yes;
        QCOMPARE(session.grille() == session.readings().front().key, taken);
        auto* readings = fixture.find<QListWidget>("readings_list");
        QCOMPARE(static_cast<std::size_t>(readings->count()), session.readings().size());
        if (taken) {
            QVERIFY2(fixture.message().startsWith(
                         QStringLiteral("Crack ended: its best reading is on the board.")),
                     qPrintable(fixture.message()));
            return;
        }
        QCOMPARE(session.grille(), before);
        QVERIFY2(fixture.message().contains(QStringLiteral("keeps its grille")),
                 qPrintable(fixture.message()));
        // The readings are still there to take by hand.
        readings->setCurrentRow(0);
        fixture.click("take_reading_button");
        QCOMPARE(session.grille(), session.readings().front().key);
    }

    // German on an English cryptogram, with no limit on the restarts, ends by the command
    // line's stopping rule: the same restarts and grille as its search with the same seed.
    void a_crack_in_the_wrong_language_ends_by_itself() {
        WorkbenchFixture fixture;
        fixture.use_cryptogram(sample::cryptogram);
        choose_language(fixture, QStringLiteral("German"));
        crack_to_the_end(fixture, 0, 0);
        const auto& report = fixture.window->session().report();
        QVERIFY(report.has_value());
        QCOMPARE(report->end, velmar::solver::SearchEnd::agreed);

        velmar::solver::CrackRequest request;
        request.cryptogram = sample::cryptogram.toStdU16String();
        request.language = velmar::solver::Language::german;
        request.limits.threads = 1;
        auto job = velmar::solver::CrackJob::prepare(request);
        QVERIFY(std::holds_alternative<velmar::solver::CrackJob>(job));
        const velmar::solver::CrackReport alone =
            std::get<velmar::solver::CrackJob>(job).run(std::stop_token{});
        QCOMPARE(report->restarts, alone.restarts);
        QCOMPARE(report->key, alone.key);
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
