/*
 * Loads the pictures of the dialog's panel and buttons into the skin store and finds them again by
 * position. The file table, the set's number and the state's number together form the index, so
 * LoadCompositePictures has to run before CompositeSurfaces is of use.
 */
#include "editors/key_dialog/composite_pictures.h"

#include <array>
#include <filesystem>

#include "presentation/skin/skin_store.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

constexpr int kPicturesPerSet = 4;
// One row for each PictureSet value, in the order of the enumeration; within a row normal, over,
// pressed, disabled. Sets without a disabled picture repeat the normal one, which keeps each row
// at kPicturesPerSet.
constexpr std::array<const char*, 20> kPictureFiles{
    "key_normal.jpg",      "key_over.jpg",      "key_down.jpg",      "key_normal.jpg",
    "macro_normal.jpg",    "macro_over.jpg",    "macro_down.jpg",    "macro_disable.jpg",
    "macro2_normal.jpg",   "macro2_over.jpg",   "macro2_down.jpg",   "macro2_disable.jpg",
    "media_normal.jpg",    "media_over.jpg",    "media_down.jpg",    "media_normal.jpg",
    "function_normal.jpg", "function_over.jpg", "function_down.jpg", "function_normal.jpg",
};

// For the set with value 2 and state 1 the offset is 2 * 4 + 1 = 9, the tenth file,
// macro2_over.jpg.
const SkinSurface* SurfaceAt(composite::PictureSet set, int state) {
    return GetSkinStore().Surface(SurfacesOf(SkinDialogKind::Composite).first +
                                  static_cast<int>(set) * kPicturesPerSet + state);
}

}  // namespace

bool LoadCompositePictures(QSize clientSize) {
    const std::filesystem::path skins = GetAppPaths().programFolder / "Skins";
    std::array<std::filesystem::path, kPictureFiles.size()> pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = skins / kPictureFiles[i];
    }
    return GetSkinStore().FillOnce(SkinDialogKind::Composite, pictures, clientSize);
}

ButtonStateSurfaces CompositeSurfaces(composite::PictureSet set) {
    return {.normal = SurfaceAt(set, 0),
            .over = SurfaceAt(set, 1),
            .pressed = SurfaceAt(set, 2),
            .disabled = SurfaceAt(set, 3),
            .checked = SurfaceAt(set, 2)};
}

}  // namespace tessarin
