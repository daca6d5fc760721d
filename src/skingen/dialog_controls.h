/*
 * Holds the layouts of two dialogs as compile-time tables of keys, rectangles, looks and glyphs.
 * Rows that name no look keep Look::None: they are placed, but the program draws them.
 * dialog_pictures.cpp turns each table into a ControlList and uses the width and height as the
 * size of the pictures, so the boxes have to stay inside them.
 */
#pragma once

#include "skingen/geometry.h"

namespace tessarin::skingen {

// The key assignment dialog.
inline constexpr int kCompositeWidth = 600;
// The page panel ends at 378 and the dialog buttons at 426, which leaves 14 pixels below them.
inline constexpr int kCompositeHeight = 440;
// The pages share the panel's area, so rectangles of different pages overlap. Keys matter as well
// as places: rows that start with FUNC_MACRO_ and have a look are dropped from every picture set
// but the macro page's, except FUNC_MACRO_EXIT. A macro page button with another prefix would show
// up in all sets. The title badge has no glyph here because each set fills in its own.
inline constexpr Control kCompositeControls[] = {
    {"CONTROL_TITLE", {16, 12, 36, 36}, Look::TitleBadge},
    {"KEY_SETTING", {62, 20, 440, 22}},
    {"FUNC_MACRO_EXIT", {556, 12, 30, 28}, Look::WindowButton, Glyph::Close},
    {"CONTROL_KEY", {16, 60, 116, 34}, Look::Tab},
    {"CONTROL_MACRO", {136, 60, 116, 34}, Look::Tab},
    {"CONTROL_MEDIA", {256, 60, 116, 34}, Look::Tab},
    {"CONTROL_FUNCTION", {376, 60, 116, 34}, Look::Tab},
    {"CONTROL_CLEAR", {514, 62, 34, 30}, Look::IconButton, Glyph::Eraser},
    {"CONTROL_OSK", {552, 62, 34, 30}, Look::IconButton, Glyph::OnScreenKeyboard},
    {"CONTROL_MASK", {16, 100, 570, 278}, Look::PagePanel},
    // Single key page.
    {"TISHI_SINGLE_STATIC", {32, 112, 536, 36}},
    {"FUNC_KEY_RADIO_KB", {32, 160, 20, 20}},
    {"FUNC_KEY_RADIO_KB_STATIC", {58, 160, 240, 20}},
    {"FUNC_KEY_INPUT", {58, 186, 260, 28}},
    {"FUNC_KEY_RADIO_MOU", {32, 232, 20, 20}},
    {"FUNC_KEY_RADIO_MOU_STATIC", {58, 232, 240, 20}},
    {"FUNC_KEY_COMBO_MOU", {58, 258, 260, 28}},
    // Macro page.
    {"MARCO_NAME_SETTING", {32, 114, 110, 22}},
    {"FUNC_MACRO_LIST", {146, 112, 262, 26}},
    {"FUNC_MACRO_ADD", {414, 112, 30, 26}, Look::IconButton, Glyph::Plus},
    {"FUNC_MACRO_DELETE", {448, 112, 30, 26}, Look::IconButton, Glyph::Minus},
    {"FUNC_MACRO_LIST2", {32, 146, 384, 196}},
    {"FUNC_MACRO_MEMORY", {32, 346, 536, 24}},
    {"FUNC_MACRO_RECORD", {428, 146, 140, 32}, Look::RecordButton},
    {"FUNC_MACRO_DELETE2", {428, 188, 32, 28}, Look::IconButton, Glyph::Trash},
    {"FUNC_MACRO_CLEAR", {464, 188, 32, 28}, Look::IconButton, Glyph::Sweep},
    {"FUNC_MACRO_UP_TOP", {428, 222, 32, 28}, Look::IconButton, Glyph::Top},
    {"FUNC_MACRO_UP", {464, 222, 32, 28}, Look::IconButton, Glyph::Up},
    {"FUNC_MACRO_DOWN", {500, 222, 32, 28}, Look::IconButton, Glyph::Down},
    {"FUNC_MACRO_DOWN_BOTTOM", {536, 222, 32, 28}, Look::IconButton, Glyph::Bottom},
    {"FUNC_MACRO_RECORD_DELAY", {428, 264, 20, 20}},
    {"FUNC_MACRO_RECORD_DELAY2", {452, 264, 116, 20}},
    {"FUNC_MACRO_CYCLES_PROMPT", {428, 294, 90, 22}},
    {"FUNC_MACRO_CYCLES", {522, 292, 46, 24}},
    {"FUNC_MACRO_RANG", {428, 322, 140, 20}},
    // Multimedia page.
    {"MEDIA_SETTING_TISHI", {32, 112, 536, 36}},
    {"FUNC_MEDIA_SELECT", {32, 156, 300, 28}},
    // Function key page.
    {"FUNCTION_KEY_SETTING_TISHI", {32, 112, 536, 36}},
    {"FUNC_FUNCTION_SELECT", {32, 156, 300, 28}},
    // Dialog buttons; Apply has a place of its own too.
    {"CONTROL_APPLY", {294, 394, 92, 32}, Look::TextButton},
    {"CONTROL_OK", {392, 394, 92, 32}, Look::TextButton},
    {"CONTROL_CANCEL", {492, 394, 92, 32}, Look::TextButton},
};

// The profile manager.
inline constexpr int kProfileWidth = 480;
// The button row ends at 310, so 16 pixels remain below it, as on both sides of the list.
inline constexpr int kProfileHeight = 326;
// Buttons step by 48, 44 wide with a gap of 4: three start at the list's left edge, 16, and three
// end at its right edge, 464.
inline constexpr Control kProfileControls[] = {
    {"PROGRAM_LIST", {16, 52, 448, 210}},
    {"FUNC_ADD", {16, 274, 44, 36}, Look::IconButton, Glyph::NewFile},
    {"FUNC_LOAD", {64, 274, 44, 36}, Look::IconButton, Glyph::Folder},
    {"FUNC_DELETE", {112, 274, 44, 36}, Look::IconButton, Glyph::Trash},
    {"CONTROL2_APPLY", {324, 274, 44, 36}, Look::IconButton, Glyph::Apply},
    {"CONTROL_OK", {372, 274, 44, 36}, Look::IconButton, Glyph::Check},
    {"CONTROL_CANCEL", {420, 274, 44, 36}, Look::IconButton, Glyph::Cross},
};

}  // namespace tessarin::skingen
