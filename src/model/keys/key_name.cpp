/*
 * Finds a key's display name through its row's name key and the current language. Keys without a
 * name get the UNKNOWN_KEY text with their id, and the buffer form cuts the same result to fit.
 */
#include <algorithm>

#include "common/text.h"
#include "model/keys/described_keys.h"
#include "model/keys/key_identity.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

std::string_view NameKeyOf(KeyId id) {
    const KeySlot slot = SlotFromKeyId(id);
    // Slots from 256 up, such as those of G keys, have no row to read.
    return slot < kDescribedSlotCount ? described_keys::kRows[slot].nameKey : std::string_view{};
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

std::u16string KeyName(KeyId id) {
    const int language = GetLanguageIndex();
    const std::string_view nameKey = NameKeyOf(id);
    std::u16string name = nameKey.empty() ? std::u16string{} : GetLangText(nameKey, language);
    if (name.empty()) {
        name = FormatWithNumber(GetLangText("UNKNOWN_KEY", language), id);
    }
    return name;
}

void KeyName(KeyId id, char16_t* buffer, std::size_t capacity) {
    if (buffer == nullptr || capacity == 0) {
        return;
    }
    const std::u16string name = KeyName(id);
    // One unit is kept for the terminator. With capacity 4, two letters plus a surrogate pair are
    // cut to 3 units, then to 2.
    std::size_t length = std::min(name.size(), capacity - 1);
    // A cut never leaves half of a surrogate pair.
    if (length < name.size() && length > 0 && IsHighSurrogate(name[length - 1])) {
        --length;
    }
    std::copy_n(name.begin(), length, buffer);
    buffer[length] = u'\0';
}

std::u16string ListPositionName(ListPosition position) {
    const std::string_view nameKey = NameKeyOf(KeyIdFromListPosition(position));
    // Unlike KeyName, a position without a name gives an empty string.
    return nameKey.empty() ? std::u16string{} : GetLangText(nameKey, GetLanguageIndex());
}

}  // namespace tessarin
