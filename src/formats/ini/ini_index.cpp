/*
 * Parses INI text in one pass into nested hash maps, so a lookup takes two finds instead of a
 * scan. The constructor and Find must both pass names through IniNameKey, or they would no longer
 * match.
 */
#include "formats/ini/ini_index.h"

#include "formats/ini/ini_text.h"

namespace tessarin {

IniIndex::IniIndex(std::string_view content) {
    Keys* current = nullptr;
    ForEachIniLine(content, [&](const IniLine& line) {
        if (line.isSection) {
            auto [place, added] = sections_.try_emplace(IniNameKey(line.name));
            // A repeated section gets no map, so its keys are skipped.
            current = added ? &place->second : nullptr;
        } else if (current != nullptr) {
            current->try_emplace(IniNameKey(line.name), line.value);
        }
    });
}

std::optional<std::string_view> IniIndex::Find(std::string_view section,
                                               std::string_view key) const {
    const auto keys = sections_.find(IniNameKey(section));
    if (keys == sections_.end()) {
        return std::nullopt;
    }
    const auto value = keys->second.find(IniNameKey(key));
    if (value == keys->second.end()) {
        return std::nullopt;
    }
    // The view stays valid only while the index lives.
    return std::string_view(value->second);
}

}  // namespace tessarin
