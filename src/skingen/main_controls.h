#pragma once

#include "skingen/geometry.h"

namespace tessarin::skingen {

// The main window's controls other than the key buttons.
inline constexpr Control kMainButtons[] = {
    // Title bar.
    {"VELMOR_LINK", {14, 8, 150, 28}, Look::Link, Glyph::Brand},
    {"VELMOR_VER", {172, 15, 120, 16}, Look::Version},
    {"FACEBOOK_LINK", {1104, 10, 28, 24}, Look::Link, Glyph::Facebook},
    {"TWITTER_LINK", {1136, 10, 28, 24}, Look::Link, Glyph::Twitter},
    {"CONTROL_MENU", {1182, 8, 32, 28}, Look::WindowButton, Glyph::Menu},
    {"CONTROL_HELP", {1218, 8, 32, 28}, Look::WindowButton, Glyph::Help},
    {"CONTROL_MINIMIZE", {1254, 8, 32, 28}, Look::WindowButton, Glyph::Minimise},
    {"CONTROL_CLOSE", {1290, 8, 32, 28}, Look::WindowButton, Glyph::Close},
    // Strip above the keys: bank indicator, flip group, lock indicators.
    {"LOCK_AB", {26, 60, 42, 28}, Look::BankLed},
    {"FLIP_1", {168, 60, 26, 28}, Look::Chip, Glyph::None, "F"},
    {"FLIP_0", {216, 60, 72, 28}, Look::Plate, Glyph::None, "F1-F4 | D"},
    {"FLIP_2", {310, 60, 26, 28}, Look::Chip, Glyph::None, "D"},
    {"LOCK_NUM", {870, 62, 52, 24}, Look::LockLed, Glyph::None, "Num"},
    {"LOCK_CAPS", {926, 62, 52, 24}, Look::LockLed, Glyph::None, "Caps"},
    {"LOCK_SCROLL", {982, 62, 54, 24}, Look::LockLed, Glyph::None, "Scroll"},
    // Bottom bar.
    {"FUNC_PROFILE1", {26, 400, 84, 86}, Look::Tile, Glyph::Profile, "1"},
    {"FUNC_PROFILE2", {114, 400, 84, 86}, Look::Tile, Glyph::Profile, "2"},
    {"FUNC_PROFILE3", {202, 400, 84, 86}, Look::Tile, Glyph::Profile, "3"},
    {"FUNC_DEFAULT", {290, 400, 84, 86}, Look::Tile, Glyph::Defaults},
    {"FUNC_PROFILES", {386, 400, 200, 86}, Look::NameTile},
    {"FUNC_MACRO", {598, 400, 84, 86}, Look::Tile, Glyph::Macro},
    {"FUNC_REPORT1", {700, 430, 54, 40}, Look::Chip, Glyph::None, "125\nHz"},
    {"FUNC_REPORT2", {758, 430, 54, 40}, Look::Chip, Glyph::None, "250\nHz"},
    {"FUNC_REPORT3", {816, 430, 54, 40}, Look::Chip, Glyph::None, "500\nHz"},
    {"FUNC_REPORT4", {874, 430, 54, 40}, Look::Chip, Glyph::None, "1000\nHz"},
    // Under the lighting panel.
    {"CONTROL_OK", {1078, 460, 72, 30}, Look::TextButton},
    {"CONTROL_CANCEL", {1157, 460, 72, 30}, Look::TextButton},
    {"CONTROL2_APPLY", {1236, 460, 72, 30}, Look::TextButton},
};

// The arrows of the flip group: their window rectangles, and where each arrow lies in
// Arrow.jpg (all four arrows side by side, kArrowWidth by kArrowHeight each).
inline constexpr int kArrowWidth = 14;
inline constexpr int kArrowHeight = 24;
inline constexpr Control kFlipArrows[] = {
    {"LEFT_ARROW", {198, 62, kArrowWidth, kArrowHeight}},
    {"RIGHT_ARROW", {294, 62, kArrowWidth, kArrowHeight}},
};
struct ArrowPicture {
    std::string_view key;
    int index;  // position in Arrow.jpg
    bool up;
};
inline constexpr ArrowPicture kArrowPictures[] = {
    {"UP_ARROW_LEFT1", 0, true},
    {"UP_ARROW_RIGHT1", 1, true},
    {"DOWN_ARROW_LEFT1", 2, false},
    {"DOWN_ARROW_RIGHT1", 3, false},
};

// The lighting panel and the busy indicator: placed only, drawn by the program.
inline constexpr Control kLightingControls[] = {
    {"CONTROL_DengStatic", {1078, 64, 176, 22}},    {"CONTROL_DengStaPic", {1262, 62, 46, 26}},
    {"CONTROL_XGcombox", {1078, 98, 230, 26}},      {"CONTROL_LightStatic", {1078, 134, 230, 18}},
    {"CONTROL_LightSlider", {1078, 154, 230, 24}},  {"CONTROL_SpeedStatic", {1078, 186, 230, 18}},
    {"CONTROL_SpeedSlider", {1078, 206, 230, 24}},  {"CONTROL_BLFXStatic", {1078, 240, 112, 22}},
    {"CONTROL_BLFXLStaPic", {1196, 238, 54, 26}},   {"CONTROL_BLFXRStaPic", {1254, 238, 54, 26}},
    {"CONTROL_BLFXStatic2", {1078, 240, 112, 22}},  {"CONTROL_BLFXLStaPic2", {1196, 238, 54, 26}},
    {"CONTROL_BLFXRStaPic2", {1254, 238, 54, 26}},  {"CONTROL_BLFXStatic3", {1078, 240, 112, 22}},
    {"CONTROL_BLFXLStaPic3", {1196, 238, 54, 26}},  {"CONTROL_BLFXRStaPic3", {1254, 238, 54, 26}},
    {"CONTROL_umCombo", {1078, 276, 230, 26}},      {"CONTROL_USERgjStatic", {1078, 312, 112, 22}},
    {"CONTROL_USERgjStaPic1", {1196, 310, 54, 26}}, {"CONTROL_USERgjStaPic2", {1254, 310, 54, 26}},
    {"CONTROL_LEDsjsStatic", {1078, 344, 170, 22}}, {"CONTROL_LEDsjsStaPic", {1254, 342, 54, 26}},
    {"CONTROL_HXsjsStatic", {1078, 376, 170, 22}},  {"CONTROL_HXsjsStaPic", {1254, 374, 54, 26}},
    {"CONTROL_MediaText", {1078, 418, 176, 22}},    {"CONTROL_EnableMedia", {1262, 416, 46, 26}},
    {"CONTROL_UsbStatic", {700, 404, 228, 20}},     {"CONTROL_JDTStatic", {944, 445, 94, 10}},
};

// Controls of lighting functions the program does not offer. They keep a place of their own
// in the title bar's free middle so that they cover nothing, should they ever be shown.
inline constexpr std::string_view kUnofferedLightingKeys[] = {
    "CONTROL_FYYSStatic",   "CONTROL_FYYSButton",   "CONTROL_FYSJSStaPic",  "CONTROL_FYSJSStatic",
    "CONTROL_FYCFStatic",   "CONTROL_FYdjcfStatic", "CONTROL_FYggcfStatc",  "CONTROL_FYdjcfStaPic",
    "CONTROL_FYggcfStaPic", "CONTROL_HONGPIC",      "CONTROL_HUANGPIC",     "CONTROL_LVPIC",
    "CONTROL_LANPIC",       "CONTROL_HXysStatic",   "CONTROL_HXysButton",   "CONTROL_JTysStatic",
    "CONTROL_JTysButton",   "CONTROL_USERysStatic", "CONTROL_USERysButton", "CONTROL_USERjsStatic",
    "CONTROL_USERjsButton", "CONTROL_TSysStatic",   "CONTROL_TSysButton",   "CONTROL_TSsjsStatic",
    "CONTROL_TSsjsStaPic",  "CONTROL_CDysStatic",   "CONTROL_CDysButton",   "CONTROL_CDsjsStatic",
    "CONTROL_CDsjsStaPic",
};
inline constexpr Box kUnofferedFirstCell{640, 8, 24, 14};
inline constexpr int kUnofferedColumns = 15;
inline constexpr int kUnofferedPitchX = 26;
inline constexpr int kUnofferedPitchY = 16;

}  // namespace tessarin::skingen
