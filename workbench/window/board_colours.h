#pragma once

#include <QColor>

namespace velmar::workbench::board_colour {

// What the board's cells are painted in, first match wins: a cell open in the position
// shown, the groups a faulty grille gets wrong, the locked groups; the group under the mouse
// is drawn lighter than its own colour.
inline const QColor open(10, 139, 204);
inline const QColor open_locked(24, 160, 110);
inline const QColor several_holes(168, 104, 20);
inline const QColor without_hole(128, 44, 52);
inline const QColor locked(36, 84, 60);
inline const QColor hovered(72, 72, 72);

}  // namespace velmar::workbench::board_colour
