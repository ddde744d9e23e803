// Closing the window in every phase of a run, through the program's start-up
// function: the run stops at the step where the window closed, touches the
// board no more, and the start-up function returns 0 at once.
//
// The phase is chosen by counting steps, not by time: the window's runs are
// paced by a step clock, and at speed 99 every step waits 5 or 15 ms, so the
// K-th wait is the K-th step, or the one after, beyond the pause that
// encryption makes after its marks. The window closes within that wait.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "tests/window/step_clock.h"
#include "tests/window/window_fixture.h"
#include "window/application.h"
#include "window/control_names.h"
#include "window/main_window.h"
#include "window/text_conversion.h"
#include "window/widgets/board_view.h"

using velmar::Field;

namespace {

constexpr int size = 3;  // a 6 x 6 board, every cell in sight
constexpr int cells = 4 * size * size;

// 36 characters with no digit and no space: the prepared text is the source
// itself, and a cell holding digits holds a number of the grille's numbering.
const QString source_text = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJ");

// The top left quadrant as holes: a true grille of size 3.
QString quadrant_key() {
    QString key;
    for (int row = 0; row < 2 * size; ++row)
        for (int column = 0; column < 2 * size; ++column)
            key += QLatin1Char(row < size && column < size ? '1' : '0');
    return key;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// What the board holds: cells with a number, covered cells, cells with any other text.
struct BoardCounts {
    int numbers = 0;
    int masks = 0;
    int letters = 0;
};

BoardCounts count_board(const QAbstractItemModel& model) {
    BoardCounts counts;
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString text = model.index(r, c).data().toString();
            bool number = false;
            (void)text.toInt(&number);
            if (text.isEmpty()) continue;
            if (velmar::is_masked(velmar::to_u16string(text)))
                ++counts.masks;
            else if (number)
                ++counts.numbers;
            else
                ++counts.letters;
        }
    return counts;
}

// One program run: the window set up for the command at speed 99, the command
// clicked, and the window closed at the run's K-th wait (0: after the command
// has ended).
struct ProgramRun {
    int exit_code = -1;
    bool watchdog_fired = false;
    int paints = 0;  // of the board while the command ran
    int waits = 0;
    bool running_at_close = false;
    BoardCounts at_close;
    QString output_at_close;  // the cryptogram (encryption) or the source (decryption)
    QStringList board_at_close;
    QStringList board_at_end;
    bool running_at_end = true;
    int model_changes_after_close = 0;
    qint64 close_to_end_ms = -1;
};

ProgramRun run_program(bool encrypt, int close_at_wait) {
    ProgramRun result;
    PaintCounter counter;
    StepClock pacer_clock;
    bool closed = false;
    QElapsedTimer clock;
    // Should the loop never end, the test fails rather than hangs.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        result.watchdog_fired = true;
        QCoreApplication::exit(3);
    });
    watchdog.start(30000);

    const auto started = [&](velmar::MainWindow& shown) {
        velmar::MainWindow* window = &shown;
        auto* view = window->findChild<velmar::BoardView*>(velmar::control_name::board);
        QAbstractItemModel& model = *view->model();
        auto* speed = window->findChild<QSlider*>(velmar::control_name::speed_slider);
        speed->setValue(99);
        window->findChild<QSlider*>(velmar::control_name::size_slider)->setValue(size);
        if (encrypt) {
            window->set_text(Field::source, velmar::to_u16string(source_text));
        } else {
            window->set_text(Field::key, velmar::to_u16string(quadrant_key()));
            window->set_text(Field::cryptogram, velmar::to_u16string(source_text));
        }

        auto changed = [&] {
            if (closed) ++result.model_changes_after_close;
        };
        QObject::connect(&model, &QAbstractItemModel::dataChanged, window, changed);
        QObject::connect(&model, &QAbstractItemModel::modelReset, window, changed);
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, window, changed);
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, window, changed);
        QObject::connect(&model, &QAbstractItemModel::columnsInserted, window, changed);
        QObject::connect(&model, &QAbstractItemModel::columnsRemoved, window, changed);

        auto close = [&, window, view] {
            result.running_at_close = window->run_in_progress();
            result.at_close = count_board(*view->model());
            result.output_at_close =
                velmar::to_qstring(window->text(encrypt ? Field::cryptogram : Field::source));
            closed = true;
            clock.start();
            window->close();
            result.board_at_close = board_rows(*view->model());
        };
        pacer_clock.at_wait = close_at_wait;
        pacer_clock.reached = close;

        // The loop ends once the run has unwound; the window still stands.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [&, window, view] {
            result.close_to_end_ms = clock.isValid() ? clock.elapsed() : -1;
            result.board_at_end = board_rows(*view->model());
            result.running_at_end = window->run_in_progress();
        });

        QTimer::singleShot(0, window, [&, window, view, close] {
            view->viewport()->installEventFilter(&counter);
            window
                ->findChild<QPushButton*>(encrypt ? velmar::control_name::encrypt_button
                                                  : velmar::control_name::decrypt_button)
                ->click();
            view->viewport()->removeEventFilter(&counter);
            result.paints = counter.paints;
            result.waits = pacer_clock.waits;
            if (!closed) close();
        });
    };
    result.exit_code = velmar::run_application(*qApp, started, &pacer_clock);
    return result;
}

}  // namespace

class ClosingTest : public QObject {
    Q_OBJECT

private slots:
    // What the step count rests on: a whole run paints once a step, and waits
    // once a step and once for each pause.
    void a_run_paints_and_waits_once_a_step_data() {
        QTest::addColumn<bool>("encrypt");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("pauses");
        // Numbering N², copies 3·N², highlights 4, marks N², letters 4·N², readout 4·N²;
        // a pause after the marks.
        QTest::newRow("encryption") << true << 13 * size * size + 4 << 1;
        // The mask 4·N², then 4 letters for each of the N² holes.
        QTest::newRow("decryption") << false << 8 * size * size << 0;
    }
    void a_run_paints_and_waits_once_a_step() {
        QFETCH(bool, encrypt);
        QFETCH(int, steps);
        QFETCH(int, pauses);
        const ProgramRun run = run_program(encrypt, 0);
        QVERIFY(!run.watchdog_fired);
        QCOMPARE(run.exit_code, 0);
        QVERIFY(!run.running_at_close);
        QCOMPARE(run.paints, steps);
        QCOMPARE(run.waits, steps + pauses);
        QCOMPARE(run.output_at_close.size(), cells);
    }

    void closing_in_each_phase_data() {
        QTest::addColumn<bool>("encrypt");
        QTest::addColumn<int>("wait");  // the run's wait in which the window closes
        QTest::addColumn<int>("numbers");
        QTest::addColumn<int>("masks");
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("output");  // characters written out so far
        // Encryption at size 3, by waits: numbering 1-9, copies 10-36, highlights
        // 37-40, marks 41-49, the pause 50, letters 51-86 in blocks of 9, readout 87-122.
        QTest::newRow("encryption, numbering") << true << 5 << 5 << 0 << 0 << 0;
        QTest::newRow("encryption, copying the numbers") << true << 20 << 20 << 0 << 0 << 0;
        QTest::newRow("encryption, highlighting") << true << 38 << 36 << 0 << 0 << 0;
        QTest::newRow("encryption, marking") << true << 45 << 31 << 5 << 0 << 0;
        QTest::newRow("encryption, pausing after the marks") << true << 50 << 27 << 9 << 0 << 0;
        // The second block's second letter; the first block's went with the turn.
        QTest::newRow("encryption, writing") << true << 61 << 0 << 27 << 2 << 0;
        QTest::newRow("encryption, readout") << true << 101 << 0 << 0 << 15 << 15;
        // Decryption: the mask 1-36, then 9 letters a pass, 37-72.
        // Of the key's first 20 cells, 11 are covered.
        QTest::newRow("decryption, drawing the mask") << false << 20 << 0 << 11 << 0 << 0;
        QTest::newRow("decryption, reading") << false << 50 << 0 << 27 << 5 << 14;
    }
    void closing_in_each_phase() {
        QFETCH(bool, encrypt);
        QFETCH(int, wait);
        QFETCH(int, numbers);
        QFETCH(int, masks);
        QFETCH(int, letters);
        QFETCH(int, output);
        const ProgramRun run = run_program(encrypt, wait);
        QVERIFY(!run.watchdog_fired);
        QCOMPARE(run.exit_code, 0);
        QVERIFY(run.running_at_close);
        // The run stopped in the wait it was closed in.
        QCOMPARE(run.waits, wait);
        QCOMPARE(run.at_close.numbers, numbers);
        QCOMPARE(run.at_close.masks, masks);
        QCOMPARE(run.at_close.letters, letters);
        QCOMPARE(run.output_at_close.size(), output);
        // Nothing touched the board after the close.
        QCOMPARE(run.model_changes_after_close, 0);
        QCOMPARE(run.board_at_end, run.board_at_close);
        QVERIFY(!run.running_at_end);
        QVERIFY2(run.close_to_end_ms >= 0 && run.close_to_end_ms < 2000,
                 qPrintable(QString::number(run.close_to_end_ms)));
    }
};

QTEST_MAIN(ClosingTest)
#include "closing_test.moc"
