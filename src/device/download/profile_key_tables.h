#pragma once

#include <span>
#include <vector>

#include "device/download/download_copy.h"
#include "device/download/key_table_bytes.h"

namespace tessarin {

// One keyboard key table and the block (profile) it is written to.
struct ProfileKeyTable {
    int profile = -1;
    KeyTableBytes bytes{};
};

// The key tables of the given profiles, in the given order, encoded from the copy's image
// against the current default key table. A profile outside 0-2 gets the default key table
// unchanged: no layer of the image is read for it, and the keyboard refuses the block when it
// is written. The caller holds the download lock; the copy has an image.
std::vector<ProfileKeyTable> BuildProfileKeyTables(const DownloadCopy& copy,
                                                   std::span<const int> profiles);

// Those of profiles 0, 1 and 2, or of the keyboard's active profile (-1 when it cannot be
// known).
std::vector<ProfileKeyTable> BuildProfileKeyTables(const DownloadCopy& copy, bool allProfiles);

}  // namespace tessarin
