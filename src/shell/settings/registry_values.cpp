/*
 * Puts DWORD access on top of the variant values of the user store, where a read that finds no
 * DWORD also writes.
 */
#include "shell/settings/registry_values.h"

#include "shell/settings/user_store.h"

namespace tessarin {

std::uint32_t ReadDwordOrDefault(std::string_view key, std::u16string_view name,
                                 std::uint32_t defaultValue) {
    std::optional<StoreValue> value = ReadStoreValue(key, name);
    if (value) {
        if (const auto* number = std::get_if<std::uint32_t>(&*value)) {
            return *number;
        }
    }
    // Replaces a value of the wrong type too. The result is ignored, so the caller gets the
    // default even when this write fails.
    WriteDword(key, name, defaultValue);
    return defaultValue;
}

bool WriteDword(std::string_view key, std::u16string_view name, std::uint32_t value) {
    return WriteStoreValue(key, name, StoreValue(value));
}

}  // namespace tessarin
