#include "window/application.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <iterator>

#include "engine/version.h"
#include "window/main_window.h"
#include "window/widgets/theme.h"

namespace velmar {

namespace {

// The window's icon, the installed SVG's picture: a 4 x 4 grille with its four
// holes. Painted here, so that no image plugin is needed.
QIcon grille_icon() {
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(window_face);
    painter.drawRoundedRect(0, 0, 64, 64, 6, 6);
    const QPoint holes[] = {{3, 0}, {2, 1}, {0, 2}, {1, 3}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const bool hole = std::find(std::begin(holes), std::end(holes), QPoint(column, row)) !=
                              std::end(holes);
            painter.fillRect(6 + 14 * column, 6 + 14 * row, 12, 12,
                             hole ? QColor(10, 139, 204) : QColor(93, 93, 93));
        }
    return QIcon(picture);
}

}  // namespace

int run_application(QApplication& app, const std::function<void(MainWindow&)>& started,
                    PacerClock* clock) {
    // The style first: should it be missing, its error box already shows in the
    // default look.
    apply_theme(app);
    // No display name: Qt would add it to every window's title ("Warning —
    // Velmar grille"), where the boxes' captions are "Warning" and "Error" alone.
    // The main window's caption is its own title.
    QApplication::setApplicationName(QStringLiteral("velmar-grille"));
    QApplication::setApplicationVersion(QString::fromLatin1(program_version));
    QApplication::setDesktopFileName(QStringLiteral("velmar-grille"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velmar-grille"), grille_icon()));

    MainWindow window(nullptr, clock);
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
