// Starts the real program's window, types a text, encrypts it at speed 100 and
// saves a picture of the window with the finished cryptogram on the board.
// Used by scripts/screenshot.sh under Xvfb; not part of the program.
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <cstdio>

#include "window/application.h"
#include "window/control_names.h"
#include "window/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    int result = 1;
    velmar::run_application(app, [&](velmar::MainWindow& window) {
        // From the event loop, once it runs: it ends when the window closes.
        QMetaObject::invokeMethod(
            &window,
            [&] {
                if (!QTest::qWaitForWindowExposed(&window)) {
                    std::fprintf(stderr, "the window did not show on the screen\n");
                    window.close();
                    return;
                }
                auto* source = window.findChild<QLineEdit*>(
                    QString::fromLatin1(velmar::control_name::source_field));
                QTest::keyClicks(source, QStringLiteral("Meet me at the old mill"));
                window.findChild<QSlider*>(QString::fromLatin1(velmar::control_name::speed_slider))
                    ->setValue(100);
                // The click returns when the run has ended.
                QTest::mouseClick(window.findChild<QPushButton*>(
                                      QString::fromLatin1(velmar::control_name::encrypt_button)),
                                  Qt::LeftButton);
                // Paint what the run left, and let the display server show it.
                window.repaint();
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
                QGuiApplication::sync();
                const QRect frame = window.frameGeometry();
                QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(),
                                                           frame.height());
                if (shot.isNull() || shot.width() < 10) shot = window.grab();
                result = shot.save(output) ? 0 : 1;
                window.close();
            },
            Qt::QueuedConnection);
    });
    return result;
}
