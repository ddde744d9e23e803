/*
 * Turns the application dark in one call: Fusion style, a palette built here and a style sheet
 * read from a resource. The sheet is read before anything is set, so a missing one leaves the look
 * untouched and not half changed.
 */
#include "window/widgets/theme.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyleFactory>

#include "window/widgets/message_box.h"

namespace velmar {

namespace {

QPalette dark_palette() {
    const QColor face = window_face;
    const QColor text(234, 234, 234);
    const QColor disabled_text(147, 147, 147);
    const QColor base(17, 17, 17);
    const QColor highlight(10, 139, 204);

    QPalette palette;
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, face);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::ToolTipText, QPalette::BrightText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(27, 27, 27));
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(67, 67, 67));
    palette.setColor(QPalette::PlaceholderText, disabled_text);
    palette.setColor(QPalette::Link, highlight);
    // Fusion draws frames and the grid from these.
    palette.setColor(QPalette::Light, QColor(70, 70, 70));
    palette.setColor(QPalette::Midlight, QColor(55, 55, 55));
    palette.setColor(QPalette::Mid, QColor(50, 50, 50));
    palette.setColor(QPalette::Dark, QColor(25, 25, 25));
    palette.setColor(QPalette::Shadow, QColor(10, 10, 10));
    // These come after the loops above because setColor() without a group writes the role for all
    // groups, the disabled one included. Moved up, the grey 147 would be overwritten by the 234 of
    // normal text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabled_text);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(93, 93, 93));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(30, 30, 30));
    return palette;
}

}  // namespace

bool apply_theme(QApplication& app, const QString& resource) {
    QFile sheet(resource);
    if (!sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The box has no parent window and goes through show_error(), so a message hook receives
        // it too. Without a hook the call returns once the user has closed the box.
        show_error(nullptr, QStringLiteral("Style 'Aqua Graphite' not found"));
        return false;
    }
    const QString style_sheet = QString::fromUtf8(sheet.readAll());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(dark_palette());
    app.setStyleSheet(style_sheet);
    return true;
}

}  // namespace velmar
