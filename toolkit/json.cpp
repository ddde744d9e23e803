/*
 * Builds JSON values and writes them on one line in the byte form Qt gives. Objects are sorted
 * vectors: set finds a key's place by its UTF-16 order, and object adds its members through set,
 * so compact can write them as they stand. compact calls itself for arrays and objects and leaves
 * strings and doubles to write_string and write_double. The readers find, members and items accept
 * a value of any type and treat the wrong one as empty.
 */
#include "toolkit/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/utf8.h"

namespace velmar::toolkit {

namespace {

// A key as UTF-16, the order QJsonObject keeps its keys in: a character above U+FFFF is a
// surrogate pair (D800 to DFFF) there, and so comes before U+E000 to U+FFFF.
std::u16string utf16(std::string_view key) {
    std::size_t bad = 0;
    if (auto decoded = text::decode_utf8(key, bad)) return *decoded;
    // A key that is not valid UTF-8 still needs a place in the order, so its bytes are widened one
    // by one.
    return std::u16string(key.begin(), key.end());
}

// Comparing the UTF-8 bytes would give another order: U+1F600 (F0 9F 98 80) comes after U+FF01 (EF
// BC 81) by bytes, but before it here, as D83D is less than FF01.
bool key_before(std::string_view a, std::string_view b) {
    return utf16(a) < utf16(b);
}

// Shared empties, so that members() and items() can return a reference even for a value of another
// type.
const Json::Object no_members;
const Json::Array no_items;

}  // namespace

Json::Json(std::u16string_view text) : value_(text::encode_utf8(text)) {}

Json Json::array(Array items) {
    Json json;
    json.value_ = std::move(items);
    return json;
}

Json Json::object(std::initializer_list<Member> members) {
    Json json;
    json.value_ = ObjectValue{};
    for (const Member& member : members)
        json.set(member.first, member.second);
    return json;
}

// A value that is not an object, an array included, is dropped and becomes an object first. The
// insertion must keep to key_before, since the binary search relies on the members being sorted
// already.
void Json::set(std::string_view key, Json value) {
    if (!is_object()) value_ = ObjectValue{};
    Object& members = std::get<ObjectValue>(value_).members;
    const auto place = std::lower_bound(
        members.begin(), members.end(), key,
        [](const Member& m, std::string_view k) { return key_before(m.first, k); });
    if (place != members.end() && place->first == key)
        place->second = std::move(value);
    else
        members.insert(place, Member{std::string(key), std::move(value)});
}

// As with set, a value of another type is dropped and becomes an empty array first.
void Json::push(Json item) {
    if (!is_array()) value_ = Array{};
    std::get<Array>(value_).push_back(std::move(item));
}

// The pointer is into the member vector, so a later set on this object may leave it dangling.
// Anything but an object has no members here and gives nullptr.
const Json* Json::find(std::string_view key) const {
    for (const Member& member : members())
        if (member.first == key) return &member.second;
    return nullptr;
}

const Json::Object& Json::members() const {
    if (const auto* object = std::get_if<ObjectValue>(&value_)) return object->members;
    return no_members;
}

const Json::Array& Json::items() const {
    if (const auto* array = std::get_if<Array>(&value_)) return *array;
    return no_items;
}

namespace {

void write_string(std::string_view text, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, the bytes of a character beyond ASCII are negative and would pass
        // for control characters below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The largest whole number a double holds with every smaller one: 2^53.
constexpr double largest_exact_whole = 9007199254740992.0;

void write_double(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // The bound also keeps the cast within long long. Minus zero passes this test and is written
    // as 0.
    if (std::fabs(value) <= largest_exact_whole && value == std::trunc(value)) {
        out += std::to_string(static_cast<long long>(value));
        return;
    }
    // The shortest digits that read back as the value, and where the decimal point goes:
    // the value is 0.DIGITS x 10^point.
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    // to_chars without a precision gives the shortest digits that read back. It writes no closing
    // zero byte, so the length comes from written.ptr. The sign is left out here and put back at
    // the end.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(written.ptr - buffer));
#else
    // A standard library without to_chars for doubles (emscripten's libc++): the fewest
    // digits, correctly rounded, that read back as the value.
    int length = 0;
    // Precision counts the digits after the point, so 16 gives 17 significant digits, which are
    // enough for any double.
    for (int precision = 0; precision < 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, std::fabs(value));
        if (std::strtod(buffer, nullptr) == std::fabs(value)) break;
    }
    const std::string_view sci(buffer, static_cast<std::size_t>(length));
#endif
    // For 0.0001234, sci is 1.234e-04: the digits are 1234, the exponent -4 and the point -3.
    const std::size_t e = sci.find('e');
    std::string digits(1, sci[0]);
    // With a single digit, as in 1e-05, the 'e' stands at index 1 and there is no fraction to
    // take.
    if (e > 1) digits += sci.substr(2, e - 2);
    const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    const int point = exponent + 1;
    const int count = static_cast<int>(digits.size());

    std::string plain;
    // Three cases: zeros before the digits (point -3: 0.0001234), the point among them (15 with
    // point 1: 1.5), or zeros after them.
    if (point <= 0)
        plain = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    else if (point < count)
        plain = digits.substr(0, static_cast<std::size_t>(point)) + '.' +
                digits.substr(static_cast<std::size_t>(point));
    else
        plain = digits + std::string(static_cast<std::size_t>(point - count), '0');

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += '.' + digits.substr(1);
    const int magnitude = std::abs(exponent);
    scientific += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) scientific += '0';
    scientific += std::to_string(magnitude);

    if (value < 0) out += '-';
    // A tie goes to the plain form: 0.0001234 and 1.234e-04 both have nine characters. For 1e-05
    // the plain 0.00001 is longer and loses.
    out += plain.size() <= scientific.size() ? plain : scientific;
}

}  // namespace

std::string compact(const Json& value) {
    std::string out;
    if (const auto* b = std::get_if<bool>(&value.value_)) {
        out += *b ? "true" : "false";
    } else if (const auto* i = std::get_if<std::int64_t>(&value.value_)) {
        out += std::to_string(*i);
    } else if (const auto* d = std::get_if<double>(&value.value_)) {
        write_double(*d, out);
    } else if (const auto* s = std::get_if<std::string>(&value.value_)) {
        write_string(*s, out);
    } else if (const auto* items = std::get_if<Json::Array>(&value.value_)) {
        out += '[';
        for (std::size_t n = 0; n < items->size(); ++n)
            out += (n > 0 ? "," : "") + compact((*items)[n]);
        out += ']';
    } else if (const auto* object = std::get_if<Json::ObjectValue>(&value.value_)) {
        out += '{';
        for (std::size_t n = 0; n < object->members.size(); ++n) {
            if (n > 0) out += ',';
            write_string(object->members[n].first, out);
            out += ':' + compact(object->members[n].second);
        }
        out += '}';
    } else {
        out += "null";
    }
    return out;
}

}  // namespace velmar::toolkit
