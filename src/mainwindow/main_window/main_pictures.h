#pragma once

#include <QSize>

#include <array>
#include <string_view>

#include "presentation/skin/skin_surface.h"

namespace tessarin {

// The main window's pictures, in the order of their surfaces in the skin store. Each of the
// first four shows the whole window in one state; Normal2 to Disable2 are second copies of
// them for the flip group.
enum class MainPicture : int {
    Normal = 0,
    Over,
    Down,
    Disable,
    Normal2,
    Over2,
    Down2,
    Disable2,
    Arrow,
    Color0,
    Color1,
};

inline constexpr std::array<std::string_view, 11> kMainPictureFiles = {
    "Skins/main_normal.jpg",  "Skins/main_over.jpg",    "Skins/main_down.jpg",
    "Skins/main_disable.jpg", "Skins/main_normal.jpg",  "Skins/main_over.jpg",
    "Skins/main_down.jpg",    "Skins/main_disable.jpg", "Skins/Arrow.jpg",
    "Skins/main_color0.jpg",  "Skins/main_color1.jpg",
};

// Fills the main window's surfaces the first time (relative to the program folder); true when
// every picture loaded. Later calls give the first answer.
bool LoadMainPictures(QSize clientSize);

const SkinSurface* MainSurface(MainPicture picture);

}  // namespace tessarin
