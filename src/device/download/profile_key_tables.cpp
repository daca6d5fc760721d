/*
 * Turns a download copy into key tables in byte form, one for each requested profile. The overload
 * that takes a flag only picks the profiles and hands them to the one that takes a list. That one
 * copies the default key table once, so all tables of a call rest on the same defaults even if
 * another thread replaces them meanwhile.
 */
#include "device/download/profile_key_tables.h"

#include <array>

#include "device/commands/active_profile.h"
#include "device/download/default_key_table.h"

namespace tessarin {
namespace {

bool IsKeyboardProfile(int profile) {
    return profile >= 0 && static_cast<std::size_t>(profile) < kProfileCount;
}

// The range check guards both the cast and the image: -1 never becomes a layer number, and
// copy.image is read only for 0 to 2.
ProfileKeyTable BuildTable(const DownloadCopy& copy, const DeviceKeyTable& defaults, int profile) {
    const DeviceKeyTable table =
        IsKeyboardProfile(profile)
            ? EncodeKeyTable(defaults, *copy.image, static_cast<std::size_t>(profile), copy.macros)
            : defaults;
    return {.profile = profile, .bytes = BytesOfKeyTable(table)};
}

constexpr std::array<int, kProfileCount> kAllProfiles{0, 1, 2};

}  // namespace

std::vector<ProfileKeyTable> BuildProfileKeyTables(const DownloadCopy& copy,
                                                   std::span<const int> profiles) {
    const DeviceKeyTable defaults = CurrentDefaultKeyTable();
    std::vector<ProfileKeyTable> tables;
    tables.reserve(profiles.size());
    for (const int profile : profiles) {
        tables.push_back(BuildTable(copy, defaults, profile));
    }
    return tables;
}

std::vector<ProfileKeyTable> BuildProfileKeyTables(const DownloadCopy& copy, bool allProfiles) {
    if (allProfiles) {
        return BuildProfileKeyTables(copy, kAllProfiles);
    }
    const int active = GetActiveProfile();
    // The span points at the local variable, which is enough because the tables are built before
    // this call returns and hold no reference to it.
    return BuildProfileKeyTables(copy, std::span<const int>(&active, 1));
}

}  // namespace tessarin
