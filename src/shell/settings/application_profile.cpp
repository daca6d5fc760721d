/*
 * Maps a section name to a key of the user store and reads or writes string values below it. Both
 * accessors build the key with ApplicationProfileKey, so what is written under a section is found
 * again under that same section.
 */
#include "shell/settings/application_profile.h"

#include "shell/settings/user_store.h"

namespace tessarin {
namespace {

constexpr std::string_view kRegistryBase = "Software\\Tessarin_Brenlo\\";
constexpr std::string_view kApplicationName = "Marvik Driver";

}  // namespace

std::string ApplicationProfileKey(std::string_view section) {
    std::string key(kRegistryBase);
    key.append(kApplicationName).append("\\").append(section);
    return key;
}

std::u16string ReadProfileString(std::string_view section, std::u16string_view name,
                                 std::u16string_view defaultValue) {
    std::optional<StoreValue> value = ReadStoreValue(ApplicationProfileKey(section), name);
    if (value) {
        // A number stored under this name gives null here, so the read falls through to the
        // default.
        if (const auto* text = std::get_if<std::u16string>(&*value)) {
            return *text;
        }
    }
    return std::u16string(defaultValue);
}

bool WriteProfileString(std::string_view section, std::u16string_view name,
                        std::u16string_view value) {
    return WriteStoreValue(ApplicationProfileKey(section), name, StoreValue(std::u16string(value)));
}

}  // namespace tessarin
