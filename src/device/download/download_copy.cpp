/*
 * Maintains one process-wide snapshot of the model for a download to work from. A take empties the
 * old snapshot, then copies the image and macros, packs the strings and fills the header last,
 * because that needs the final macro count and string size.
 */
#include "device/download/download_copy.h"

#include <new>
#include <utility>

#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

DownloadCopy& Copy() {
    static DownloadCopy* copy = new DownloadCopy();
    return *copy;
}

// Packs the model's strings against the copy's image: the offsets and the header land in the
// copy, and the model's image stays as it was.
std::vector<std::uint8_t> PackPoolIntoCopy(ModelState& model, DownloadCopy& copy) {
    std::swap(model.image, copy.image);
    std::vector<std::uint8_t> pool = PackStringPool(model);
    std::swap(model.image, copy.image);
    return pool;
}

bool FillCopy(ModelState& model, DownloadCopy& copy) {
    if (!model.image) {
        return false;
    }
    copy.image.reset(new (std::nothrow) ProfileImage(*model.image));
    if (!copy.image) {
        return false;
    }
    copy.macros = model.macros;
    copy.pool = PackPoolIntoCopy(model, copy);
    // The header below records model.stringBytes, so a pool of another size would contradict it;
    // the take fails instead.
    if (copy.pool.size() != model.stringBytes) {
        return false;
    }
    FillImageHeader(*copy.image, model.MacroCount(), model.stringBytes, 0);
    return true;
}

}  // namespace

// Re-entrancy is needed here: TakeDownloadCopy calls ReleaseDownloadCopy while holding this lock,
// and Download holds it around both.
std::recursive_mutex& DownloadLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex();
    return *lock;
}

const DownloadCopy& CurrentDownloadCopy() {
    return Copy();
}

bool TakeDownloadCopy() {
    std::scoped_lock modelLock(ModelLock());
    std::scoped_lock downloadLock(DownloadLock());
    // Emptying first means the old and the new snapshot are not in memory together.
    ReleaseDownloadCopy();
    bool taken = false;
    try {
        taken = FillCopy(Model(), Copy());
    } catch (const std::bad_alloc&) {
        taken = false;
    }
    // FillCopy can stop with the image or macros already in place; releasing again keeps a
    // half-filled copy from being read.
    if (!taken) {
        ReleaseDownloadCopy();
    }
    return taken;
}

void ReleaseDownloadCopy() {
    std::scoped_lock lock(DownloadLock());
    DownloadCopy& copy = Copy();
    // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<std::uint8_t>().swap(copy.pool);
    std::vector<MacroBlock>().swap(copy.macros);
    copy.image.reset();
}

}  // namespace tessarin
