#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessarin::cli {

// A JSON number. Only non-negative integers written without fraction or exponent that fit in
// 64 bits carry a value; every other number is kept as "some number".
struct JsonNumber {
    bool isUnsignedInteger = false;
    std::uint64_t unsignedValue = 0;
};

struct JsonMember;

// One JSON value. Strings are kept as UTF-16 code units, so that a lone surrogate written as a
// \u escape survives; member names are UTF-8.
struct JsonValue {
    using Array = std::vector<JsonValue>;
    using Object = std::vector<JsonMember>;  // in document order, names unique

    std::variant<std::nullptr_t, bool, JsonNumber, std::u16string, Array, Object> data;

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(data); }
    const bool* AsBool() const { return std::get_if<bool>(&data); }
    const JsonNumber* AsNumber() const { return std::get_if<JsonNumber>(&data); }
    const std::u16string* AsString() const { return std::get_if<std::u16string>(&data); }
    const Array* AsArray() const { return std::get_if<Array>(&data); }
    const Object* AsObject() const { return std::get_if<Object>(&data); }

    // The member of that name; nullptr when absent or when this is not an object.
    const JsonValue* Member(std::string_view name) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

}  // namespace tessarin::cli
