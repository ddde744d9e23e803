#include "header_images.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "theme.h"

namespace velmar {

QPixmap paint_header_image(QSize size, const QString& text, QColor text_colour) {
    QPixmap picture(size);
    picture.fill(window_face);
    QPainter painter(&picture);
    painter.setPen(text_colour);
    painter.setFont(QApplication::font());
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
