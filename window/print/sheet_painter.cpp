#include "window/print/sheet_painter.h"

#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace velmar::print {

namespace {

const QColor ink(0, 0, 0);
const QColor grid_ink(150, 150, 150);
const QColor hole_fill(200, 200, 200);
const QColor hint_ink(90, 90, 90);

QFont sheet_font(double points, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A text height in millimetres as a font size in points.
double points_for(double millimetres) {
    return millimetres / 25.4 * 72.0;
}

class Sheet {
public:
    Sheet(QPainter& painter, double units_per_mm, const SheetLayout& layout)
        : painter_(painter), unit_(units_per_mm), layout_(layout) {
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    double mm(double millimetres) const { return millimetres * unit_; }
    QPointF at(double x, double y) const { return {mm(x), mm(y)}; }
    QRectF rect(double x, double y, double width, double height) const {
        return {mm(x), mm(y), mm(width), mm(height)};
    }
    QRectF cell(int column, int row) const {
        return rect(layout_.cell_left(column), layout_.cell_top(row), layout_.cell, layout_.cell);
    }
    QRectF card() const {
        return rect(layout_.card_left, SheetLayout::card_top, layout_.card_size, layout_.card_size);
    }

    QPen pen(const QColor& colour, double width_mm, Qt::PenStyle style = Qt::SolidLine) const {
        QPen result(colour, mm(width_mm), style, Qt::FlatCap, Qt::MiterJoin);
        return result;
    }

    void text(const QRectF& area, int flags, const QString& value, const QFont& font,
              const QColor& colour = ink) {
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(area, flags, value);
    }

    void title(const QString& heading, const QString& subtitle) {
        const double width = SheetLayout::page_width - 2 * SheetLayout::side_margin;
        text(rect(SheetLayout::side_margin, 10, width, 8), Qt::AlignLeft | Qt::AlignVCenter,
             heading, sheet_font(14, true));
        text(rect(SheetLayout::side_margin, 19, width, 6), Qt::AlignLeft | Qt::AlignVCenter,
             subtitle, sheet_font(9), hint_ink);
    }

    // Lines of explanation under the card.
    void notes(const QStringList& lines) {
        const double width = SheetLayout::page_width - 2 * SheetLayout::side_margin;
        double top = SheetLayout::card_top + layout_.card_size + 6;
        for (const QString& line : lines) {
            text(rect(SheetLayout::side_margin, top, width, 5), Qt::AlignLeft | Qt::AlignVCenter,
                 line, sheet_font(9), hint_ink);
            top += 5.5;
        }
    }

    void grid() {
        painter_.setPen(pen(grid_ink, 0.15));
        painter_.setBrush(Qt::NoBrush);
        const double left = layout_.board_left();
        const double top = layout_.board_top();
        const double size = layout_.board_size();
        for (int i = 0; i <= layout_.cells; ++i) {
            const double offset = i * layout_.cell;
            painter_.drawLine(at(left + offset, top), at(left + offset, top + size));
            painter_.drawLine(at(left, top + offset), at(left + size, top + offset));
        }
    }

    // "TOP" between two triangles pointing up, in the middle of the top frame.
    void top_mark() {
        const double middle = layout_.card_left + layout_.card_size / 2;
        const double y = SheetLayout::card_top + SheetLayout::frame / 2;
        text(rect(middle - 10, y - 2.5, 20, 5), Qt::AlignCenter, QStringLiteral("TOP"),
             sheet_font(points_for(3.2), true));
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(ink);
        for (double x : {middle - 12, middle + 12})
            painter_.drawPolygon(
                QPolygonF({at(x - 2, y + 1.5), at(x + 2, y + 1.5), at(x, y - 1.8)}));
    }

    // An arrow around three quarters of a circle in the top right corner of the
    // frame, in the direction the card turns.
    void turning_mark(Turning turning) {
        const double radius = 3.0;
        // A little inside the corner, so that the head keeps clear of the cutting line.
        const double cx = layout_.card_left + layout_.card_size - SheetLayout::frame / 2 - 1.0;
        const double cy = SheetLayout::card_top + SheetLayout::frame / 2;
        const bool clockwise = turning == Turning::clockwise;
        // Qt's angles run counterclockwise from three o'clock; the arc starts
        // at twelve o'clock and ends with the head.
        const double start = 90.0;
        const double sweep = clockwise ? -270.0 : 270.0;
        QPainterPath arc;
        const QRectF box(at(cx - radius, cy - radius), at(cx + radius, cy + radius));
        arc.arcMoveTo(box, start);
        arc.arcTo(box, start, sweep);
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(pen(ink, 0.5));
        painter_.drawPath(arc);

        const double end = (start + sweep) * std::numbers::pi / 180.0;
        const QPointF tip = at(cx + radius * std::cos(end), cy - radius * std::sin(end));
        // Along the direction of travel at the end of the arc.
        const double direction = clockwise ? -1.0 : 1.0;
        const QPointF along(-std::sin(end) * direction, -std::cos(end) * direction);
        const QPointF across(along.y(), -along.x());
        const double head = mm(1.6);
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(ink);
        painter_.drawPolygon(
            QPolygonF({tip + along * head, tip - along * head * 0.2 + across * head,
                       tip - along * head * 0.2 - across * head}));
    }

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    double unit_;
    const SheetLayout& layout_;
};

QString turning_words(Turning turning) {
    return turning == Turning::clockwise ? QStringLiteral("clockwise")
                                         : QStringLiteral("counterclockwise");
}

}  // namespace

int quadrant_of(int column, int row, int cells) {
    const int half = cells / 2;
    if (cells % 2 == 1) {
        if (row < half && column <= half) return 1;
        if (column > half && row <= half) return 2;
        if (row > half && column >= half) return 3;
        if (column < half && row >= half) return 4;
        return 0;
    }
    if (row < half) return column < half ? 1 : 2;
    return column < half ? 4 : 3;
}

void paint_grille_page(QPainter& painter, double units_per_mm, const SheetLayout& layout,
                       const PrintedGrille& grille) {
    Sheet sheet(painter, units_per_mm, layout);
    sheet.title(
        QStringLiteral("%1 (%2 x %2 cells)").arg(sheet_title(layout.cells)).arg(layout.cells),
        QStringLiteral("Velmar grille: cut out of card, %1 mm cells").arg(layout.cell));

    // The card's outline is the line to cut along.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(sheet.pen(ink, 0.4));
    painter.drawRect(sheet.card());
    sheet.grid();

    const double number_height = std::min(layout.cell * 0.3, 3.0);
    bool centre_cut = false;
    for (int row = 0; row < layout.cells; ++row)
        for (int column = 0; column < layout.cells; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * layout.cells + column);
            if (index >= grille.holes.size() || !grille.holes[index]) continue;
            const QRectF cell = sheet.cell(column, row);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hole_fill);
            painter.drawRect(cell);
            // A dashed line just inside the cell: where to cut the hole.
            painter.setBrush(Qt::NoBrush);
            painter.setPen(sheet.pen(ink, 0.25, Qt::DashLine));
            const double inset = sheet.mm(0.2);
            painter.drawRect(cell.adjusted(inset, inset, -inset, -inset));
            const int quadrant = quadrant_of(column, row, layout.cells);
            if (quadrant == 0) {
                // The centre, in no quadrant: the position that reads it, circled in its
                // middle so that it is not taken for a quadrant's number.
                centre_cut = true;
                const double radius = std::min(layout.cell * 0.2, 2.4);
                const QPointF middle = cell.center();
                painter.setPen(sheet.pen(hint_ink, 0.15));
                painter.drawEllipse(middle, sheet.mm(radius), sheet.mm(radius));
                const QRectF ring(middle - QPointF(sheet.mm(radius), sheet.mm(radius)),
                                  QSizeF(sheet.mm(2 * radius), sheet.mm(2 * radius)));
                sheet.text(ring, Qt::AlignCenter, QString::number(grille.centre_read_last ? 4 : 1),
                           sheet_font(points_for(radius * 1.1)), hint_ink);
                continue;
            }
            const QRectF corner(
                cell.topLeft() + QPointF(sheet.mm(0.5), sheet.mm(0.3)),
                QSizeF(sheet.mm(number_height * 1.6), sheet.mm(number_height * 1.3)));
            sheet.text(corner, Qt::AlignLeft | Qt::AlignTop, QString::number(quadrant),
                       sheet_font(points_for(number_height)), hint_ink);
        }

    sheet.top_mark();
    sheet.turning_mark(grille.turning);
    QStringList notes{
        QStringLiteral("Cut along the outer line, then cut out the grey holes."),
        QStringLiteral("Lay the grille on the board with TOP up, write or read the holes row by "
                       "row,"),
        QStringLiteral("then give it a quarter turn %1 as the arrow shows; four positions in all.")
            .arg(turning_words(grille.turning)),
        QStringLiteral("The number in a hole is its quadrant: 1 top left, 2 top right, 3 bottom "
                       "right, 4 bottom left."),
    };
    if (layout.cells % 2 == 1)
        notes.push_back(
            centre_cut
                ? QStringLiteral("The centre stays open in every position: its letter is read "
                                 "once, in the %1 position (the circled %2).")
                      .arg(grille.centre_read_last ? QStringLiteral("last")
                                                   : QStringLiteral("first"))
                      .arg(grille.centre_read_last ? 4 : 1)
                : QStringLiteral("The centre is not cut out: its cell holds a null, read in no "
                                 "position."));
    sheet.notes(notes);
}

void paint_board_page(QPainter& painter, double units_per_mm, const SheetLayout& layout,
                      std::u16string_view block, int page, int pages) {
    Sheet sheet(painter, units_per_mm, layout);
    const QString heading = pages > 1
                                ? QStringLiteral("Cryptogram, block %1 of %2").arg(page).arg(pages)
                                : QStringLiteral("Cryptogram");
    sheet.title(heading, QStringLiteral("Lay the cut grille on the dashed outline, TOP up."));

    painter.setBrush(Qt::NoBrush);
    painter.setPen(sheet.pen(ink, 0.3, Qt::DashLine));
    painter.drawRect(sheet.card());
    sheet.grid();
    sheet.top_mark();

    const QFont letters = sheet_font(points_for(layout.cell * 0.55));
    for (int row = 0; row < layout.cells; ++row)
        for (int column = 0; column < layout.cells; ++column) {
            const std::size_t index = static_cast<std::size_t>(row * layout.cells + column);
            if (index >= block.size()) continue;
            sheet.text(sheet.cell(column, row), Qt::AlignCenter, QString(QChar(block[index])),
                       letters);
        }
}

}  // namespace velmar::print
