#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

#include "engine/version.h"

namespace velmar {

// The author credit holds two lines parted by a carriage return; the address is
// where it links.
inline const QString author_credit = QStringLiteral("Turning grille cipher\ren.wikipedia.org");
inline const QString author_address =
    QStringLiteral("https://en.wikipedia.org/wiki/Grille_(cryptography)");
inline const QString author_tooltip = QStringLiteral("Visit website en.wikipedia.org");

// Gives the version picture's text, which its accessible name reads too: the
// major number of the version that CMake configures.
inline QString version_caption() {
    return QStringLiteral("Version %1").arg(program_version_major);
}

// Paints a picture of the given size filled with the window's dark grey, the text in
// the given colour and the 8-point dialog font, every line aligned to the right
// edge, the first at the top, lines broken only at carriage returns and clipped
// to the picture. It holds device_pixel_ratio pixels per unit of size.
QPixmap paint_header_image(QSize size, const QString& text, QColor text_colour,
                           qreal device_pixel_ratio);

// This image control reports a click of the left mouse button.
class ClickableImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace velmar
