/*
 * Saves the model as image, macros and string pool, in the order the reader takes them back.
 */
#include <mutex>
#include <new>

#include "model/profile/profile_bytes.h"
#include "model/profile/profile_file.h"
#include "platform/system/atomic_file.h"

namespace tessarin {
namespace {

bool WriteModel(const std::filesystem::path& path) {
    ModelState& model = Model();
    if (!model.image) {
        return false;
    }
    // Packing comes before the write because it also updates the header and the entries' string
    // offsets inside the image.
    const std::vector<std::uint8_t> pool = PackStringPool(model);
    // A shorter pool means its allocation failed.
    if (pool.size() != model.stringBytes) {
        return false;
    }
    return WriteFileAtomically(path, {BytesOf(*model.image), BytesOf(model.macros), pool});
}

}  // namespace

bool SaveProfileFile(const std::filesystem::path& path, bool takeLock) {
    // Deferred so that a caller already holding the model lock can pass false.
    std::unique_lock lock(ModelLock(), std::defer_lock);
    if (takeLock) {
        lock.lock();
    }
    try {
        return WriteModel(path);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool SaveWorkingProfile(bool takeLock) {
    const std::filesystem::path path = WorkingProfilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return false;
    }
    return SaveProfileFile(path, takeLock);
}

}  // namespace tessarin
