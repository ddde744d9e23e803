#include "tests/print/rendered_page.h"

#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace velmar::print_test {

int RenderedPage::grey_at(double x, double y) const {
    return qGray(image_.pixel(pixel(x), pixel(y)));
}

int RenderedPage::darkest_in(double x, double y, double width, double height) const {
    int darkest = 255;
    for (int row = pixel(y); row <= pixel(y + height); ++row)
        for (int column = pixel(x); column <= pixel(x + width); ++column)
            darkest = std::min(darkest, qGray(image_.pixel(column, row)));
    return darkest;
}

std::pair<int, int> RenderedPage::dark_extent(double y, int darker_than) const {
    const int row = pixel(y);
    int first = -1;
    int last = -1;
    for (int column = 0; column < image_.width(); ++column)
        if (qGray(image_.pixel(column, row)) < darker_than) {
            if (first < 0) first = column;
            last = column;
        }
    return {first, last};
}

std::vector<RenderedPage> render_pdf(const QString& path) {
    QTemporaryDir folder;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(VELMAR_PDFTOPPM),
                   {QStringLiteral("-r"), QString::number(render_dpi), QStringLiteral("-png"), path,
                    folder.filePath(QStringLiteral("page"))});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) return {};
    std::vector<RenderedPage> pages;
    const QStringList files =
        QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages.emplace_back(QImage(folder.filePath(file)).convertToFormat(QImage::Format_RGB32),
                           render_dpi);
    return pages;
}

std::vector<RenderedPage> render_svg(const QString& path, double page_width_mm,
                                     double page_height_mm) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    // The drawing's width is the page's.
    const double unit = render_dpi / 25.4;
    const QSizeF box = renderer.viewBoxF().size();
    const QSizeF size(page_width_mm * unit, page_width_mm * unit * box.height() / box.width());
    QImage whole(size.toSize(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    painter.end();
    std::vector<RenderedPage> pages;
    const int page_pixels = static_cast<int>(std::lround(page_height_mm * unit));
    for (int top = 0; top + page_pixels <= whole.height() + 1; top += page_pixels)
        pages.emplace_back(whole.copy(0, top, whole.width(), page_pixels), render_dpi);
    return pages;
}

}  // namespace velmar::print_test
