/*
 * Applies positions and rectangles read from a skin file to widgets. Each function looks its keys
 * up through ReadSkinRect and moves the widget; the two for picture buttons also set the surfaces
 * and the point in them where drawing starts.
 */
#include "presentation/skin/placement.h"

#include <QWidget>

#include "presentation/skin/skin_rect.h"

namespace tessarin {

void PlaceImageButton(CPngButton& button, const std::filesystem::path& skinFile,
                      std::string_view section, std::string_view key,
                      const ButtonStateSurfaces& surfaces) {
    const SkinRect rect = ReadSkinRect(skinFile, section, key);
    button.setGeometry(ToQRect(rect));
    // No redraw is asked for here, since ResetPointerState below requests one once the picture
    // position is set.
    button.SetStatePictures(surfaces, false);
    button.SetPicturePosition({rect.x, rect.y});
    button.ResetPointerState();
    // A missing key reads as 1,1 as well, so its button ends up disabled; at any other position
    // the enabled state is left as it was.
    if (rect.x == 1 && rect.y == 1) {
        button.setEnabled(false);
    }
}

void PlaceControl(QWidget& control, const std::filesystem::path& skinFile, std::string_view section,
                  std::string_view key) {
    control.setGeometry(ToQRect(ReadSkinRect(skinFile, section, key)));
}

void PlaceImageButtonSplit(CPngButton& button, const std::filesystem::path& skinFile,
                           std::string_view sectionA, std::string_view keyA,
                           std::string_view sectionB, std::string_view keyB,
                           const SkinSurface* surface) {
    button.setGeometry(ToQRect(ReadSkinRect(skinFile, sectionA, keyA)));
    const SkinRect picture = ReadSkinRect(skinFile, sectionB, keyB);
    button.SetPicturePosition({picture.x, picture.y});
    // This call requests the redraw, as SetPicturePosition only stores the point.
    button.SetStatePictures({surface, surface, surface, surface, surface}, true);
}

void MoveControlTo(QWidget& control, const std::filesystem::path& skinFile,
                   std::string_view section, std::string_view key) {
    const SkinRect rect = ReadSkinRect(skinFile, section, key);
    control.move(rect.x, rect.y);
    control.update();
}

}  // namespace tessarin
