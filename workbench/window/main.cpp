/*
 * Starts the workbench: sets up the application, shows one window centred on the screen, opens a
 * file if one was named, and runs the event loop until it ends. The application object comes first
 * because Qt allows no widget before it, and being declared before the window it is also destroyed
 * after it.
 */
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QStyle>

#include "engine/version.h"
#include "window/widgets/theme.h"
#include "workbench/window/window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velmar::apply_theme(app);
    QApplication::setApplicationName(QStringLiteral("velmar-grille-workbench"));
    QApplication::setApplicationVersion(QString::fromLatin1(velmar::program_version));
    QApplication::setDesktopFileName(QStringLiteral("velmar-grille-workbench"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velmar-grille-workbench")));
    velmar::workbench::Window window(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    // The window is cut to the room the screen has: 1600 x 1000 on a free area of 1366 x 728
    // becomes 1366 x 728. Without a screen it keeps its own geometry.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                window.size().boundedTo(screen->availableGeometry().size()),
                                screen->availableGeometry()));
    window.show();
    // A file named on the command line (as the desktop file passes it): work saved by the
    // workbench (.vgw), or else a text whose letters are the cryptogram.
    const QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program itself, and names after the second are ignored.
    if (arguments.size() > 1) {
        const QString& path = arguments.at(1);
        if (QFileInfo(path).suffix().compare(QLatin1String("vgw"), Qt::CaseInsensitive) == 0)
            window.open_work_file(path);
        else
            window.open_text_file(path);
    }
    return QApplication::exec();
}
