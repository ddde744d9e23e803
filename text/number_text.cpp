/*
 * Turns counts into grouped digits, and digits into numbers under one strict rule. The readers
 * share a template that checks the characters first and the range second.
 */
#include "text/number_text.h"

#include <algorithm>
#include <charconv>

namespace velmar::text {

namespace {

template <typename Number>
std::optional<Number> parsed(std::string_view digits) {
    // from_chars would take a leading minus for a signed type, so anything but digits is turned
    // away first.
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // A value too large for the type ends here as an error.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string with_thousands(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: 1048576 gets one before index
        // 1 (six left) and index 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::optional<int> whole_number(std::string_view digits) {
    return parsed<int>(digits);
}

std::optional<int> whole_number(std::u16string_view digits) {
    std::string narrow;
    for (const char16_t unit : digits) {
        // Checked before the cast, which would cut U+0130 down to 0x30, the digit 0.
        if (unit < u'0' || unit > u'9') return std::nullopt;
        narrow.push_back(static_cast<char>(unit));
    }
    return whole_number(narrow);
}

std::optional<std::uint64_t> whole_count(std::string_view digits) {
    return parsed<std::uint64_t>(digits);
}

}  // namespace velmar::text
