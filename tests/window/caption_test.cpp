// The captions as the X window system shows them, read back from the display
// (run on a virtual display by xvfb-run): Qt may add to a window's title on the
// way, so the title the program passed in proves nothing.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <tuple>

#include "window/application.h"
#include "window/main_window.h"
#include "window/widgets/message_box.h"

namespace {

// The window's _NET_WM_NAME as xprop reads it off the display.
QString shown_title(const QWidget& widget) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(widget.winId()), QStringLiteral("-notype"),
                 QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(30000) || xprop.exitCode() != 0) return QStringLiteral("(no xprop)");
    // _NET_WM_NAME = "Warning"
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const auto first = line.indexOf(QLatin1Char('"'));
    const auto last = line.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : line;
}

}  // namespace

class CaptionTest : public QObject {
    Q_OBJECT

private slots:
    void captions_as_the_platform_shows_them() {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (the test runs under xvfb-run)");
        const int code = velmar::run_application(*qApp, [&](velmar::MainWindow& window) {
            // Inside the event loop, so that closing the window ends it.
            QTimer::singleShot(0, &window, [&] { show_and_read(window); });
        });
        QCOMPARE(code, 0);
        QCOMPARE(window_title, "Velmar grille");
        QCOMPARE(warning_title, "Warning");
        QCOMPARE(error_title, "Error");
    }

private:
    void show_and_read(velmar::MainWindow& window) {
        if (QTest::qWaitForWindowExposed(&window)) window_title = shown_title(window);
        using Kind = velmar::ShownMessage::Kind;
        for (const auto& [kind, caption, shown] :
             {std::tuple{Kind::warning, QStringLiteral("Warning"), &warning_title},
              std::tuple{Kind::error, QStringLiteral("Error"), &error_title}}) {
            const auto box = velmar::make_message_box(&window, {kind, caption, "text"});
            box->show();
            if (QTest::qWaitForWindowExposed(box.get())) *shown = shown_title(*box);
        }
        window.close();
    }

    QString window_title;
    QString warning_title;
    QString error_title;
};

QTEST_MAIN(CaptionTest)
#include "caption_test.moc"
