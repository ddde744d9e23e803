#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velmar::toolkit {

// A JSON value: null, true or false, an integer, a double, a string (UTF-8), an array or an
// object. An object keeps one value for each key, its keys in the order Qt's QJsonObject keeps
// them (by their UTF-16 code units), so that compact() writes the bytes QJsonDocument writes.
class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;  // null
    Json(std::nullptr_t) {}
    Json(bool value) : value_(value) {}
    Json(int value) : value_(std::int64_t{value}) {}
    Json(std::int64_t value) : value_(value) {}
    Json(double value) : value_(value) {}
    Json(std::string text) : value_(std::move(text)) {}
    Json(const char* text) : value_(std::string(text)) {}
    // UTF-16 text: a surrogate without its other half becomes U+FFFD, as text::encode_utf8
    // writes it, so that the text keeps one character per 16-bit unit.
    Json(std::u16string_view text);
    Json(const std::u16string& text) : Json(std::u16string_view(text)) {}
    Json(const char16_t* text) : Json(std::u16string_view(text)) {}

    static Json array(Array items = {});
    // An object of these members; a key given twice keeps its last value.
    static Json object(std::initializer_list<Member> members = {});

    bool is_null() const { return value_.index() == 0; }
    bool is_array() const { return std::holds_alternative<Array>(value_); }
    bool is_object() const { return std::holds_alternative<ObjectValue>(value_); }

    // An object's member: `value` under `key`, in the place of any value it held.
    void set(std::string_view key, Json value);
    // An array's new last item.
    void push(Json item);
    // An object's value under `key`, or nullptr.
    const Json* find(std::string_view key) const;
    // An object's members in key order, or an array's items; empty for any other value.
    const Object& members() const;
    const Array& items() const;

    friend bool operator==(const Json& a, const Json& b) = default;

private:
    friend std::string compact(const Json& value);
    struct ObjectValue {
        Object members;
        // Written out, not defaulted, so that libc++ compares the members only once Json is
        // complete.
        friend bool operator==(const ObjectValue& a, const ObjectValue& b) {
            return a.members == b.members;
        }
    };
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, ObjectValue>
        value_ = nullptr;
};

// The value on one line without spaces, byte for byte as QJsonDocument::toJson(Compact)
// writes it: keys sorted as above; an integer as an integer, and so a double that is a whole
// number of at most 2^53 (minus zero as 0); any other finite double in the shortest form that
// reads back as it ('g', the exponent in two digits at least, the shorter of the plain and the
// exponent forms, the plain one when they are as long: 0.0001234, 1e-05, 2.5e+20); NaN and
// infinities as null; in strings '"', '\\' and the control characters below U+0020 escaped
// (\b \f \n \r \t, else \u00XX in small letters), every other character as its UTF-8.
std::string compact(const Json& value);

}  // namespace velmar::toolkit
