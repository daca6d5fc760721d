/*
 * Keeps a three-bit mask as one DWORD under the user key of the store. Both directions cut the
 * number to those bits, so a caller does not see higher bits left in the file.
 */
#include "shell/settings/unwritten_profiles.h"

#include <optional>

#include "shell/settings/registry_values.h"
#include "shell/settings/user_store.h"

namespace tessarin {
namespace {

constexpr std::u16string_view kUnwrittenValue = u"dwUnwrittenProfiles";
constexpr std::uint32_t kProfileBits = 0b111;

}  // namespace

std::uint32_t ReadUnwrittenProfiles() {
    const std::optional<StoreValue> value = ReadStoreValue(kUserKey, kUnwrittenValue);
    if (!value) {
        return 0;
    }
    const auto* number = std::get_if<std::uint32_t>(&*value);
    return number != nullptr ? *number & kProfileBits : 0;
}

bool WriteUnwrittenProfiles(std::uint32_t bits) {
    // A missing value reads as 0, so clearing a mask that was never stored writes nothing. Bits
    // outside the mask do not count: 0b1010 compares as 0b010.
    if ((bits & kProfileBits) == ReadUnwrittenProfiles()) {
        return true;  // the store is not rewritten at every Apply
    }
    return WriteDword(kUserKey, kUnwrittenValue, bits & kProfileBits);
}

}  // namespace tessarin
