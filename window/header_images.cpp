#include "window/header_images.h"

#include <QMouseEvent>
#include <QPainter>

#include "window/widgets/theme.h"

namespace velmar {

namespace {

QFont header_font() {
    // The header uses the 8-point dialog font, Tahoma, or its stand-in where
    // Tahoma is missing.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    return font;
}

}  // namespace

QPixmap paint_header_image(QSize size, const QString& text, QColor text_colour,
                           qreal device_pixel_ratio) {
    // The picture is drawn in the screen's pixels, so that a scaled screen
    // shows it sharp.
    QPixmap picture(size * device_pixel_ratio);
    picture.setDevicePixelRatio(device_pixel_ratio);
    picture.fill(window_face);
    QPainter painter(&picture);
    painter.setPen(text_colour);
    painter.setFont(header_font());
    // Qt breaks lines at "\n" only; the credit parts its lines with "\r".
    QString lines = text;
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    painter.setClipRect(QRect(QPoint(0, 0), size));
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignRight | Qt::AlignTop, lines);
    return picture;
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace velmar
