/*
 * Connects the main window's picture list with its surfaces in the shared skin store.
 */
#include "mainwindow/main_window/main_pictures.h"

#include <filesystem>

#include "presentation/skin/skin_store.h"

namespace tessarin {

bool LoadMainPictures(QSize clientSize) {
    std::array<std::filesystem::path, kMainPictureFiles.size()> pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i] = kMainPictureFiles[i];
    }
    return GetSkinStore().FillOnce(SkinDialogKind::Main, pictures, clientSize);
}

const SkinSurface* MainSurface(MainPicture picture) {
    // The enumerator is the offset from the window's first surface: Arrow is 8, so it selects
    // first + 8. MainPicture and kMainPictureFiles must therefore keep the same order.
    return GetSkinStore().Surface(SurfacesOf(SkinDialogKind::Main).first +
                                  static_cast<int>(picture));
}

}  // namespace tessarin
