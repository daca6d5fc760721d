#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "model/keys/g_key_table.h"
#include "model/keys/key_identity.h"
#include "model/profile/profile_image.h"

namespace tessarin {

// Whose summary it is: a G key by its number 1-9 (the same in both banks) and the bank it
// stands for, or any other key by its key id.
struct SummaryKey {
    int gNumber = 0;  // 0: not a G key
    KeyId keyId = kNoKey;
    GKeyBank bank = GKeyBank::A;
};

inline constexpr SummaryKey GSummaryKey(int gNumber, GKeyBank bank = GKeyBank::A) {
    return {gNumber, kNoKey, bank};
}
inline constexpr SummaryKey NamedSummaryKey(KeyId id) {
    return {0, id, GKeyBank::A};
}

// A language text of section "TEXT" by its key.
using SummaryTextLookup = std::function<std::u16string(std::string_view key)>;

// A tooltip holds at most this many UTF-16 units.
inline constexpr std::size_t kSummaryUnits = 259;

// The tooltip of a key: its name, and for an assignment what the key does. `macros` is the
// macro store (empty when there is no image); a macro is named by the low 16 bits of the
// parameter. Longer texts are cut at kSummaryUnits, never inside a surrogate pair.
std::u16string KeySummaryText(SummaryKey key, const KeyAction& action,
                              std::span<const MacroBlock> macros, const SummaryTextLookup& text);

// The key as assistive technology names it: its name ("G1, bank A" for a G key), then what it
// does ("Q: sends B", "G1, bank A: plays Macro 1"), from the ACC_KEY_* texts. Not cut.
std::u16string KeyAccessibleName(SummaryKey key, const KeyAction& action,
                                 std::span<const MacroBlock> macros, const SummaryTextLookup& text);

// Whether the key shows the assigned look.
inline constexpr bool ShowsAssigned(const KeyAction& action) {
    return action.type != kActionDefault;
}

}  // namespace tessarin
