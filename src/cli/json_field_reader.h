#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include "cli/json_value.h"

namespace tessarin::cli {

// Paths name a value inside a document: "header.flag", "macros[3].actions[12].delay".
std::string MemberPath(std::string_view path, std::string_view name);
std::string ElementPath(std::string_view path, std::size_t index);

// Typed reading of a parsed document. The first fault is written into the error string given
// at construction as "<path>: <what is wrong>", and the call that met it returns false or
// nullptr.
class JsonFieldReader {
  public:
    explicit JsonFieldReader(std::string& error) : error_(error) {}

    bool Fail(std::string_view path, std::string_view what);

    // The value as an object whose members all have one of the allowed names.
    const JsonValue::Object* Object(const JsonValue& value, std::string_view path,
                                    std::initializer_list<std::string_view> allowed);
    const JsonValue::Array* Array(const JsonValue& value, std::string_view path,
                                  std::size_t maxLength);
    const std::u16string* String(const JsonValue& value, std::string_view path);
    bool Unsigned(const JsonValue& value, std::string_view path, std::uint64_t min,
                  std::uint64_t max, std::uint64_t& out);

    // A member the object must have; nullptr when it is missing. `object` has passed Object().
    const JsonValue* Required(const JsonValue& object, std::string_view path,
                              std::string_view name);

    template <typename T>
    bool UnsignedMember(const JsonValue& object, std::string_view path, std::string_view name,
                        T& out, std::uint64_t min = 0,
                        std::uint64_t max = std::numeric_limits<T>::max()) {
        const JsonValue* member = Required(object, path, name);
        std::uint64_t value = 0;
        if (member == nullptr || !Unsigned(*member, MemberPath(path, name), min, max, value)) {
            return false;
        }
        out = static_cast<T>(value);
        return true;
    }

  private:
    std::string& error_;
};

}  // namespace tessarin::cli
