#include "device/download/profile_key_tables.h"

#include "device/commands/active_profile.h"
#include "device/download/default_key_table.h"

namespace tessarin {
namespace {

bool IsKeyboardProfile(int profile) {
    return profile >= 0 && static_cast<std::size_t>(profile) < kProfileCount;
}

ProfileKeyTable BuildTable(const DownloadCopy& copy, const DeviceKeyTable& defaults, int profile) {
    const DeviceKeyTable table =
        IsKeyboardProfile(profile)
            ? EncodeKeyTable(defaults, *copy.image, static_cast<std::size_t>(profile), copy.macros)
            : defaults;
    return {.profile = profile, .bytes = BytesOfKeyTable(table)};
}

}  // namespace

std::vector<ProfileKeyTable> BuildProfileKeyTables(const DownloadCopy& copy, bool allProfiles) {
    const DeviceKeyTable defaults = CurrentDefaultKeyTable();
    std::vector<ProfileKeyTable> tables;
    if (!allProfiles) {
        tables.push_back(BuildTable(copy, defaults, GetActiveProfile()));
        return tables;
    }
    for (std::size_t profile = 0; profile < kProfileCount; ++profile) {
        tables.push_back(BuildTable(copy, defaults, static_cast<int>(profile)));
    }
    return tables;
}

}  // namespace tessarin
