#include "application.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "main_window.h"
#include "theme.h"

namespace velmar {

int run_application(QApplication& app, const std::function<void(MainWindow&)>& started) {
    QApplication::setApplicationName(QStringLiteral("velmar-grille"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velmar grille"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("velmar-grille"));
    apply_theme(app);

    MainWindow window;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                               screen->availableGeometry()));
    // A state asked for from outside (Qt's -qwindowgeometry, a window manager's
    // rule) is kept; show() takes it over.
    window.show();
    if (started) started(window);
    QApplication::exec();
    return 0;
}

}  // namespace velmar
