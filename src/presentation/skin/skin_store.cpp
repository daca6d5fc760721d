/*
 * Keeps a fixed array of surfaces, cut into one range per dialog kind, and fills each range at
 * most once. FillOnce records its result, and that record is what later calls and IsFilled look
 * at. Decode forces the decoding that filling put off.
 */
#include "presentation/skin/skin_store.h"

#include <algorithm>
#include <cstddef>
#include <map>

namespace tessarin {
namespace {

// In the order of SkinDialogKind, whose values index both this table and fillResults_. Each range
// must end within kSurfaceCount, as 26 + 20 = 46 just does, because FillOnce and Decode use the
// pointer from Surface() without a null test.
constexpr std::array<SurfaceRange, 3> kRanges{{
    {.first = 0, .count = 11},   // SkinDialogKind::Main
    {.first = 11, .count = 4},   // SkinDialogKind::Profile
    {.first = 26, .count = 20},  // SkinDialogKind::Composite
}};

std::size_t IndexOf(SkinDialogKind kind) {
    return static_cast<std::size_t>(kind);
}

}  // namespace

SurfaceRange SurfacesOf(SkinDialogKind kind) {
    return kRanges[IndexOf(kind)];
}

SkinSurface* SkinStore::Surface(int index) {
    if (index < 0 || index >= kSurfaceCount) {
        return nullptr;
    }
    return &surfaces_[static_cast<std::size_t>(index)];
}

bool SkinStore::FillOnce(SkinDialogKind kind, std::span<const std::filesystem::path> pictures,
                         QSize clientSize) {
    // A reference, so that the assignment at the end is remembered. A failure is kept too: the
    // files are not tried a second time.
    std::optional<bool>& result = fillResults_[IndexOf(kind)];
    if (result) {
        return *result;
    }
    const SurfaceRange range = SurfacesOf(kind);
    const std::size_t count = std::min(pictures.size(), static_cast<std::size_t>(range.count));
    bool allLoaded = true;
    // Only the headers are read here. A file named twice is opened once; its surfaces share
    // the picture.
    std::map<std::filesystem::path, std::shared_ptr<SurfacePicture>> opened;
    for (std::size_t i = 0; i < count; ++i) {
        SkinSurface& surface = *Surface(range.first + static_cast<int>(i));
        auto [place, added] = opened.try_emplace(pictures[i]);
        if (added) {
            place->second = OpenSurfacePicture(pictures[i]);
        }
        if (!place->second) {
            // A picture that fails clears only its own surface; the loop goes on to fill the
            // others.
            surface = SkinSurface();
            allLoaded = false;
        } else {
            SetSurfacePicture(surface, place->second, clientSize);
        }
    }
    result = allLoaded;
    return allLoaded;
}

void SkinStore::Decode(SkinDialogKind kind) {
    const SurfaceRange range = SurfacesOf(kind);
    for (int i = range.first; i < range.first + range.count; ++i) {
        // Called for its side effect, since Picture() decodes on first use.
        [[maybe_unused]] const QImage& decoded = Surface(i)->Picture();
    }
}

bool SkinStore::IsFilled(SkinDialogKind kind) const {
    return fillResults_[IndexOf(kind)].has_value();
}

SkinStore& GetSkinStore() {
    static SkinStore store;
    return store;
}

}  // namespace tessarin
