#pragma once

#include <string>
#include <string_view>

namespace velmar::text {

// UTF-8 text with each control character written out: \t, \n, \r, \x00 to \x1f and \x7f,
// and \u0080 to \u009f for the C1 controls; every other byte as it is. Messages that quote
// what a user gave show it so, instead of acting on the terminal.
std::string visible_controls(std::string_view text);
// Whether UTF-8 text holds a control character that visible_controls writes out.
bool has_control(std::string_view text);

}  // namespace velmar::text
