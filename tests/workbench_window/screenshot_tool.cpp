// Starts the workbench's window, uses a cryptogram, types a faulty key and saves a picture of
// the window. Not part of the program: a look at the window under Xvfb.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

#include "theme.h"
#include "window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [CRYPTOGRAM [KEY | crack]]\n", argv[0]);
        return 2;
    }
    velmar::apply_theme(app);
    velmar::workbench::Window window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    if (argc >= 3) {
        window.findChild<QPlainTextEdit*>(QStringLiteral("cryptogram_edit"))
            ->setPlainText(QString::fromLocal8Bit(argv[2]));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("use_cryptogram_button")),
                          Qt::LeftButton);
    }
    if (argc == 4 && QByteArray(argv[3]) == "crack") {
        // The crack to its end, to show the plot and the readings.
        QSignalSpy finished(&window, &velmar::workbench::Window::crack_finished);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("crack_button")),
                          Qt::LeftButton);
        if (!finished.wait(300'000)) return 1;
    } else if (argc == 4) {
        auto* key = window.findChild<QLineEdit*>(QStringLiteral("key_edit"));
        key->setText(QString::fromLocal8Bit(argv[3]));
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("apply_key_button")),
                          Qt::LeftButton);
    }
    window.repaint();
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    QPixmap shot =
        window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull() || shot.width() < 10) shot = window.grab();
    return shot.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
