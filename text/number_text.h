#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmar::text {

// A count as people read large ones, its thousands apart: "1,048,576".
std::string with_thousands(std::uint64_t n);

// The whole number the text writes in decimal digits, nothing else (no sign, no space), or
// none when it holds anything else or the number does not fit.
std::optional<int> whole_number(std::string_view digits);
std::optional<int> whole_number(std::u16string_view digits);
std::optional<std::uint64_t> whole_count(std::string_view digits);

}  // namespace velmar::text
