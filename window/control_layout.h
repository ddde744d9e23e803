#pragma once

#include <QRect>
#include <span>

namespace velmar {

// A layout entry gives one control's designed geometry in the client area at
// 96 dpi and the edges it keeps its distance to. A control sized to its
// content, a label, takes only its position from the layout.
struct LayoutEntry {
    const char* object_name;
    QRect design;
    int anchors;
    bool sized_to_content;
};

// Lists every control of the window, each found by its object name.
std::span<const LayoutEntry> control_layout();

}  // namespace velmar
