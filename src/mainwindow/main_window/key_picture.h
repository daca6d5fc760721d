#pragma once

#include <array>
#include <string>

#include "model/keys/key_identity.h"
#include "presentation/skin/skin_rect.h"

namespace tessarin {

// The flip group swaps which of two key groups at the keyboard picture's top left can be used.
inline constexpr std::array<int, 4> kFlipFunctionKeyIds = {1010, 1011, 1012, 1013};  // F1-F4
inline constexpr int kF5Id = 1014;
inline constexpr int kEnterKeyId = 1070;
inline constexpr std::array<int, 6> kDButtonIds = {1016, 1017, 1018, 1019, 1020, 1021};
inline constexpr int kFlip0Id = 1129;
inline constexpr int kFlip1Id = 1130;
inline constexpr int kFlip2Id = 1131;
inline constexpr int kLeftArrowId = 1132;
inline constexpr int kRightArrowId = 1133;

// D1 to D6 have no skin key and no pictures. They share the place of F1 to F4 in the keyboard
// picture (the flip setting chooses which group takes clicks) and keep these places.
inline constexpr std::array<SkinRect, 6> kDButtonPlaces = {{
    {.x = 169, .y = 97, .width = 26, .height = 40},
    {.x = 197, .y = 97, .width = 26, .height = 40},
    {.x = 225, .y = 97, .width = 26, .height = 40},
    {.x = 253, .y = 97, .width = 26, .height = 40},
    {.x = 281, .y = 97, .width = 26, .height = 40},
    {.x = 309, .y = 97, .width = 26, .height = 40},
}};

// "KEY_" and the key's slot as three upper-case hexadecimal digits (Esc: KEY_001).
std::string KeyButtonSkinKey(KeyId id);
// "FUNC_G" and the G number 1 to 9.
std::string GButtonSkinKey(int gNumber);
// The arrows' picture keys in "BUTTONINFO2": up while the flip setting is 1, down while 0.
std::string ArrowPictureKey(bool left, int flip);

}  // namespace tessarin
