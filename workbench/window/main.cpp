#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "theme.h"
#include "version.h"
#include "window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velmar::apply_theme(app);
    QApplication::setApplicationName(QStringLiteral("velmar-grille-workbench"));
    QApplication::setApplicationVersion(QString::fromLatin1(velmar::program_version));
    velmar::workbench::Window window(
        std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                window.size().boundedTo(screen->availableGeometry().size()),
                                screen->availableGeometry()));
    window.show();
    return QApplication::exec();
}
