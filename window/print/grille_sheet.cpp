#include "window/print/grille_sheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <functional>

#include "window/print/saved_file.h"
#include "window/print/sheet_layout.h"
#include "window/print/sheet_painter.h"

namespace velmar::print {

namespace {

constexpr int pdf_resolution = 600;
// Ten SVG units a millimetre.
constexpr int svg_resolution = 254;

std::size_t board_cells(const SheetLayout& layout) {
    return static_cast<std::size_t>(layout.cells) * static_cast<std::size_t>(layout.cells);
}

int page_count(const SheetLayout& layout, const SheetRequest& request) {
    return 1 + static_cast<int>(request.cryptogram.size() / board_cells(layout));
}

void paint_pages(QPainter& painter, double units_per_mm, const SheetLayout& layout,
                 const SheetRequest& request, const std::function<void()>& next_page) {
    paint_grille_page(painter, units_per_mm, layout, request.grille);
    const std::u16string_view cryptogram = request.cryptogram;
    const std::size_t block = board_cells(layout);
    const int blocks = page_count(layout, request) - 1;
    for (int i = 0; i < blocks; ++i) {
        next_page();
        paint_board_page(painter, units_per_mm, layout,
                         cryptogram.substr(static_cast<std::size_t>(i) * block, block), i + 1,
                         blocks);
    }
}

bool write_pdf(QIODevice& file, const SheetLayout& layout, const SheetRequest& request) {
    QPdfWriter writer(&file);
    writer.setResolution(pdf_resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(sheet_title(layout.cells));
    writer.setCreator(request.creator);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    paint_pages(painter, pdf_resolution / 25.4, layout, request, [&] { writer.newPage(); });
    return painter.end();
}

bool write_svg(QIODevice& file, const SheetLayout& layout, const SheetRequest& request) {
    const double unit = svg_resolution / 25.4;
    const int pages = page_count(layout, request);
    const QSize size(static_cast<int>(SheetLayout::page_width * unit + 0.5),
                     static_cast<int>(SheetLayout::page_height * unit + 0.5) * pages);
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setResolution(svg_resolution);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(sheet_title(layout.cells));
    QPainter painter;
    if (!painter.begin(&generator)) return false;
    // The pages one below the other.
    paint_pages(painter, unit, layout, request, [&] {
        painter.translate(0, static_cast<int>(SheetLayout::page_height * unit + 0.5));
    });
    return painter.end();
}

}  // namespace

QString sheet_title(int cells) {
    if (cells % 2 == 0) return QStringLiteral("Turning grille of size %1").arg(cells / 2);
    return QStringLiteral("Turning grille of side %1").arg(cells);
}

std::optional<SheetFormat> format_of(const QString& path) {
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return SheetFormat::pdf;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return SheetFormat::svg;
    return std::nullopt;
}

std::optional<std::string> write_sheet(const QString& path, SheetFormat format,
                                       const SheetRequest& request,
                                       const BeforeCommit& before_commit) {
    const auto layout = layout_sheet(request.grille.cells, request.cell);
    if (!layout)
        return "a board of " + std::to_string(request.grille.cells) + " cells a side " +
               "does not fit on the page with that cell size";
    if (request.grille.holes.size() != board_cells(*layout))
        return "the grille does not cover its board";
    if (request.cryptogram.size() % board_cells(*layout) != 0)
        return "the cryptogram has " + std::to_string(request.cryptogram.size()) +
               " characters, not a whole number of boards of " +
               std::to_string(board_cells(*layout));
    for (char16_t unit : request.cryptogram)
        if (QChar::isSurrogate(unit))
            return "the cryptogram holds emoji or other characters that need two cells";

    return save_file(
        path,
        [&](QIODevice& file) {
            return format == SheetFormat::pdf ? write_pdf(file, *layout, request)
                                              : write_svg(file, *layout, request);
        },
        before_commit);
}

}  // namespace velmar::print
