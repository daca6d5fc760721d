#pragma once

#include <filesystem>
#include <string_view>

#include "presentation/skin/png_button.h"

class QWidget;

namespace tessarin {

// Each rule reads one key of one section of a skin file (see ReadSkinRect: a missing key
// reads as position 1,1 and size 1 by 1).

// Moves the button to its rectangle, gives it the five surfaces with the picture position at
// the rectangle's corner, clears its pointer state and redraws it; a button placed at 1,1 is
// disabled.
void PlaceImageButton(CPngButton& button, const std::filesystem::path& skinFile,
                      std::string_view section, std::string_view key,
                      const ButtonStateSurfaces& surfaces);

// Moves the control to its rectangle.
void PlaceControl(QWidget& control, const std::filesystem::path& skinFile, std::string_view section,
                  std::string_view key);

// Moves the button to the rectangle of key A and takes its picture position from key B, with
// the one surface in every state.
void PlaceImageButtonSplit(CPngButton& button, const std::filesystem::path& skinFile,
                           std::string_view sectionA, std::string_view keyA,
                           std::string_view sectionB, std::string_view keyB,
                           const SkinSurface* surface);

// Moves the control to the key's position, keeping its size, and repaints it.
void MoveControlTo(QWidget& control, const std::filesystem::path& skinFile,
                   std::string_view section, std::string_view key);

}  // namespace tessarin
