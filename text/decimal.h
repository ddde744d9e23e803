#pragma once

#include <cstdint>
#include <string>

namespace velmar::text {

// The decimal text of a whole number: no sign for positives, no leading zeros.
inline std::u16string decimal(std::int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace velmar::text
