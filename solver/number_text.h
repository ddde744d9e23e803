#pragma once

#include <cstdint>
#include <string>

namespace velmar::solver {

// A count as people read large ones, its thousands apart: "1,048,576".
inline std::string with_thousands(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace velmar::solver
