/*
 * Holds the window's designed geometry as one constant table, which the main window walks once to
 * register its controls for placement. Each name must match a child's object name, because the
 * lookup there is by that name.
 */
#include "window/control_layout.h"

#include "window/anchors.h"
#include "window/control_names.h"

namespace velmar {

std::span<const LayoutEntry> control_layout() {
    namespace name = control_name;
    // Sized entries give 0 for width and height, as only their position counts.
    constexpr bool sized = true;
    // Static storage keeps the returned span valid after the call. In the designed width of 709
    // the board ends at 24 + 662 = 686, leaving a right margin of 23 for its anchor to keep.
    static const LayoutEntry layout[] = {
        {name::title_label, {24, 24, 0, 0}, anchor_left | anchor_top, sized},
        {name::size_label, {24, 71, 0, 0}, anchor_left | anchor_top, sized},
        {name::speed_label, {424, 69, 0, 0}, anchor_left | anchor_top, sized},
        {name::source_label, {24, 125, 0, 0}, anchor_left | anchor_top, sized},
        {name::key_label, {24, 464, 0, 0}, anchor_left | anchor_bottom, sized},
        {name::cryptogram_label, {344, 464, 0, 0}, anchor_left | anchor_bottom, sized},
        {name::author_image, {536, 16, 150, 30}, anchor_top | anchor_right, !sized},
        {name::version_image, {581, 47, 105, 20}, anchor_left | anchor_top, !sized},
        {name::board,
         {24, 174, 662, 275},
         anchor_left | anchor_top | anchor_right | anchor_bottom,
         !sized},
        {name::size_slider, {16, 90, 394, 26}, anchor_left | anchor_top, !sized},
        {name::speed_slider, {416, 88, 194, 26}, anchor_left | anchor_top, !sized},
        {name::source_field, {24, 144, 537, 24}, anchor_left | anchor_top | anchor_right, !sized},
        {name::encrypt_button, {567, 141, 119, 27}, anchor_top | anchor_right, !sized},
        {name::decrypt_button, {525, 575, 161, 27}, anchor_right | anchor_bottom, !sized},
        {name::cryptogram_field,
         {344, 483, 342, 86},
         anchor_left | anchor_right | anchor_bottom,
         !sized},
        {name::key_field, {24, 483, 305, 114}, anchor_left | anchor_bottom, !sized},
    };
    return layout;
}

}  // namespace velmar
