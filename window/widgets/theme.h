#pragma once

#include <QColor>
#include <QString>

class QApplication;

namespace velmar {

// The window, the panels and the header images share this dark grey.
inline const QColor window_face(37, 37, 37);

// This Qt resource carries the dark theme's style sheet.
inline const QString theme_resource = QStringLiteral(":/velmar/aqua-graphite.qss");

// Gives the application the dark "Aqua Graphite" look: Fusion, a palette and
// the style sheet read from the resource. When the resource is missing the
// error box "Style 'Aqua Graphite' not found" is shown, the look stays Qt's
// default and false is returned.
bool apply_theme(QApplication& app, const QString& resource = theme_resource);

}  // namespace velmar
