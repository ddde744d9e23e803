#pragma once

#include <string>
#include <string_view>

#include "engine/board.h"

namespace velmar {

// The three text fields of the window.
enum class Field { source, key, cryptogram };

// Everything the engine needs of the window: what a window has, no more. The
// cipher's own state (the hidden board, the draws) lives in GrilleCipher. The window implements it
// with its controls; tests implement it with a recorder that never sleeps.
class Controls {
public:
    virtual ~Controls() = default;

    // The size setting N (2..15). Setting it clamps to 2..15 and, only when the
    // position changes, runs the window's size handler before returning.
    virtual int table_width() const = 0;
    virtual void set_table_width(int n) = 0;

    // The speed setting S (1..100).
    virtual int animation_speed() const = 0;

    // Field texts with line breaks as two characters (CR, LF). Setting a field to
    // the text it holds does nothing; any other change runs its handler once.
    virtual std::u16string text(Field field) const = 0;
    virtual void set_text(Field field, std::u16string_view text) = 0;
    virtual void append_text(Field field, std::u16string_view text) = 0;

    // The visible board.
    virtual Board& table_block() = 0;

    // The selection of the visible board; it does not scroll the board.
    virtual void select(const CellRect& area) = 0;
    // Paints every pending change of the visible board before returning.
    virtual void repaint_board() = 0;
    // Waits the given milliseconds while the window keeps handling its events;
    // with 0 it handles the pending events only. Returns false when the run has
    // to stop (the window is closing): the caller then touches no board again.
    [[nodiscard]] virtual bool wait(int milliseconds) = 0;
};

// The delay unit in milliseconds for the speed setting S.
inline int delay_unit(int speed) {
    return 100 - speed;
}

}  // namespace velmar
