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
// The centre of an odd board: cut out, it is open in every position but read in one (drawn
// as open there); covered, it is never read and holds a null.
inline const QColor centre_cut(150, 200, 230);
inline const QColor centre_covered(96, 96, 96);

// The keyboard cursor is an outline inside its cell: a bright band with a dark edge, so that
// one of the two stands out against every colour above and the plain cell, whose own colour
// stays visible within.
inline const QColor cursor_outline(255, 221, 0);
inline const QColor cursor_edge(16, 16, 16);
inline constexpr int cursor_band = 2;  // pixels of the bright band, inside the 1-pixel edge

}  // namespace velmar::workbench::board_colour
