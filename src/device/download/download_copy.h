#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "model/profile/model_state.h"

namespace tessarin {

// The model as the last download took it, so that the conversion reads one consistent state:
// the image with its header filled, the macros and the packed string pool (the image's launch
// and text entries hold their offsets into it).
struct DownloadCopy {
    std::unique_ptr<ProfileImage> image;
    std::vector<MacroBlock> macros;
    std::vector<std::uint8_t> pool;
};

// Guards the download copy. Re-entrant; where both are held the model lock is taken first.
std::recursive_mutex& DownloadLock();

// Read under the download lock.
const DownloadCopy& CurrentDownloadCopy();

// Replaces the copy with the model's contents, taking the model lock and then the download
// lock. The model is read, never changed. False when the model has no image or memory runs
// out; the copy is then empty.
bool TakeDownloadCopy();

// Releases the pool, the macros and the image (at exit).
void ReleaseDownloadCopy();

}  // namespace tessarin
