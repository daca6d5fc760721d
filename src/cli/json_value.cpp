/*
 * Looks up an object's member by linear scan and returns a pointer into the object's own vector.
 */
#include "cli/json_value.h"

namespace tessarin::cli {

const JsonValue* JsonValue::Member(std::string_view name) const {
    const Object* object = AsObject();
    if (object == nullptr) {
        return nullptr;
    }
    for (const JsonMember& member : *object) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

}  // namespace tessarin::cli
