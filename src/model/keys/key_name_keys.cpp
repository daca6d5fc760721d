/*
 * Collects the language keys that key names can need, from the description and media tables plus
 * the fallback text, in order of first appearance.
 */
#include "model/keys/key_name_keys.h"

#include <algorithm>

#include "model/keys/key_description_table.h"
#include "model/keys/media_table.h"

namespace tessarin {
namespace {

void AddOnce(std::vector<std::string_view>& keys, std::string_view key) {
    // Rows can share a name key, as 0x036 and 0x136 do; it is listed once.
    if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
    }
}

}  // namespace

std::vector<std::string_view> AllKeyNameKeys() {
    std::vector<std::string_view> keys;
    for (const KeyDescription& row : KeyDescriptionTable()) {
        AddOnce(keys, row.nameKey);
    }
    for (const MediaFunction& function : MediaTable()) {
        AddOnce(keys, function.nameKey);
    }
    AddOnce(keys, "UNKNOWN_KEY");
    return keys;
}

}  // namespace tessarin
