// The program's start-up and its end: closing the window during a run ends the
// event loop promptly and the program returns 0.
#include "window/application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "tests/window/step_clock.h"
#include "window/control_names.h"
#include "window/main_window.h"

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void closing_during_a_run_ends_the_program_with_zero() {
        bool shown_centred = false;
        bool run_was_in_progress = false;
        QString title;
        QElapsedTimer clock;
        // Should the loop never end, the test fails rather than hangs.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        watchdog.start(20000);

        StepClock pacer_clock;
        const int code = velmar::run_application(
            *qApp,
            [&](velmar::MainWindow& window) {
                const QRect screen = window.screen()->availableGeometry();
                shown_centred =
                    window.isVisible() &&
                    (window.geometry().center() - screen.center()).manhattanLength() <= 2;
                title = window.windowTitle();
                // At speed 1 the encryption would run for more than a minute.
                window.findChild<QSlider*>(velmar::control_name::speed_slider)->setValue(1);
                QTest::keyClicks(window.findChild<QLineEdit*>(velmar::control_name::source_field),
                                 "closing soon");
                QTimer::singleShot(0, &window, [&window] {
                    window.findChild<QPushButton*>(velmar::control_name::encrypt_button)->click();
                });
                // The window closes at the run's tenth wait.
                pacer_clock.at_wait = 10;
                pacer_clock.reached = [&] {
                    run_was_in_progress = window.run_in_progress();
                    clock.start();
                    window.close();
                };
            },
            &pacer_clock);
        QVERIFY(watchdog.isActive());
        QCOMPARE(code, 0);
        QVERIFY(run_was_in_progress);
        QCOMPARE(pacer_clock.waits, 10);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(shown_centred);
        QCOMPARE(title, "Velmar grille");
        QCOMPARE(QApplication::applicationName(), "velmar-grille");
        QCOMPARE(QApplication::applicationVersion(), "3.0.0.0");
    }
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
