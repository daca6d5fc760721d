/*
 * Reads typed fields out of a parsed JSON document and words the faults. Each reader takes the
 * path of its value, so that a message can name the place; MemberPath and ElementPath build these
 * paths step by step. A fault goes through Fail into the caller's error string, and the caller is
 * expected to stop there, since a later fault would overwrite the text.
 */
#include "cli/json_field_reader.h"

#include <algorithm>

#include "cli/json_reader.h"

namespace tessarin::cli {
namespace {

// Words the allowed range: 0 to 255 gives "below 2^8", 1 to 10 gives "from 1 to 10", and equal
// bounds give the single number.
std::string RangeText(std::uint64_t min, std::uint64_t max) {
    if (min == max) {
        return "expected " + std::to_string(min);
    }
    for (const int bits : {8, 16, 32, 64}) {
        // Shifting a 64-bit one by 64 is undefined, hence the separate case for the top width.
        const std::uint64_t top = bits == 64 ? UINT64_MAX : (std::uint64_t{1} << bits) - 1;
        if (min == 0 && max == top) {
            return "expected an unsigned integer below 2^" + std::to_string(bits);
        }
    }
    return "expected an unsigned integer from " + std::to_string(min) + " to " +
           std::to_string(max);
}

}  // namespace

// The name may come from the document, so control characters in it are escaped to keep the message
// on one line.
std::string MemberPath(std::string_view path, std::string_view name) {
    return path.empty() ? PrintableJsonName(name)
                        : std::string(path) + "." + PrintableJsonName(name);
}

std::string ElementPath(std::string_view path, std::size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

// Returns false so that a caller can write "return Fail(...)". An empty path is the top-level
// value, shown as "document".
bool JsonFieldReader::Fail(std::string_view path, std::string_view what) {
    error_ = std::string(path.empty() ? "document" : path) + ": " + std::string(what);
    return false;
}

const JsonValue::Object* JsonFieldReader::Object(const JsonValue& value, std::string_view path,
                                                 std::initializer_list<std::string_view> allowed) {
    const JsonValue::Object* object = value.AsObject();
    if (object == nullptr) {
        Fail(path, "expected an object");
        return nullptr;
    }
    // An unknown name is refused instead of ignored, so a misspelt field does not pass unnoticed.
    // Absent fields are not looked for here; Required does that.
    for (const JsonMember& member : *object) {
        if (std::find(allowed.begin(), allowed.end(), member.name) == allowed.end()) {
            Fail(MemberPath(path, member.name), "unknown field");
            return nullptr;
        }
    }
    return object;
}

const JsonValue::Array* JsonFieldReader::Array(const JsonValue& value, std::string_view path,
                                               std::size_t maxLength) {
    const JsonValue::Array* array = value.AsArray();
    if (array == nullptr) {
        Fail(path, "expected an array");
        return nullptr;
    }
    if (array->size() > maxLength) {
        Fail(path, "more than " + std::to_string(maxLength) + " elements");
        return nullptr;
    }
    return array;
}

const std::u16string* JsonFieldReader::String(const JsonValue& value, std::string_view path) {
    const std::u16string* text = value.AsString();
    if (text == nullptr) {
        Fail(path, "expected a string");
    }
    return text;
}

// One message covers a wrong type, a negative or fractional number and one out of range: 300 for a
// field of 0 to 255 gives "expected an unsigned integer below 2^8". `out` is written on success
// only.
bool JsonFieldReader::Unsigned(const JsonValue& value, std::string_view path, std::uint64_t min,
                               std::uint64_t max, std::uint64_t& out) {
    const JsonNumber* number = value.AsNumber();
    if (number == nullptr || !number->isUnsignedInteger || number->unsignedValue < min ||
        number->unsignedValue > max) {
        return Fail(path, RangeText(min, max));
    }
    out = number->unsignedValue;
    return true;
}

const JsonValue* JsonFieldReader::Required(const JsonValue& object, std::string_view path,
                                           std::string_view name) {
    const JsonValue* member = object.Member(name);
    if (member == nullptr) {
        // The path is that of the object, as the member has no place of its own in the document;
        // the text names the field.
        Fail(path, "missing field \"" + std::string(name) + "\"");
    }
    return member;
}

}  // namespace tessarin::cli
