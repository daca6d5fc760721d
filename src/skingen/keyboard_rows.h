/*
 * Describes the keyboard picture as constant tables, one array for each row of each block,
 * gathered in kKeyboardRows. A reader goes through a row from left to right, adding each key's gap
 * and width to find where the next one starts, so the order of entries is the order on the
 * keyboard. Pixel positions are worked out elsewhere from block, row and quarter counts.
 */
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "skingen/geometry.h"

namespace tessarin::skingen {

// The keyboard picture in key units. Widths, heights and gaps are in quarter keys; a legend's
// "\n" puts its first line above its second.
inline constexpr std::uint16_t kFnKey = 0xFFFF;  // Fn has no key id; its skin key is KEY_FN

// The tables fill this by position, so the order of the members matters: {0x03B, "F1", 4, 4} is a
// key of normal width with a gap of one key before it. The defaults make a plain square key.
struct KeyCapEntry {
    std::uint16_t id = 0;
    std::string_view legend;
    int width = 4;
    int gapBefore = 0;
    int height = 4;
    Glyph glyph = Glyph::None;
};

// The values serve as indexes into kBlockX in keyboard_layout.cpp; reorder both together.
enum class Block { Main, Navigation, Keypad };

struct KeyRow {
    Block block;
    int row;  // 0 the function row, 1-5 the rows below it
    // A view that owns nothing: the array behind it must have static lifetime, as the ones below
    // do.
    std::span<const KeyCapEntry> keys;
};

// Each row of the main block adds up to 60 quarters, which keeps the right edge straight. Here 13
// keys of 4 make 52 and the gaps of 4, 2 and 2 add 8.
inline constexpr KeyCapEntry kFunctionRow[] = {
    {0x001, "Esc"},      {0x03B, "F1", 4, 4}, {0x03C, "F2"},  {0x03D, "F3"}, {0x03E, "F4"},
    {0x03F, "F5", 4, 2}, {0x040, "F6"},       {0x041, "F7"},  {0x042, "F8"}, {0x043, "F9", 4, 2},
    {0x044, "F10"},      {0x057, "F11"},      {0x058, "F12"},
};
// Thirteen keys of 4 and a Backspace of 8 give 60.
inline constexpr KeyCapEntry kNumberRow[] = {
    {0x029, "~\n`"}, {0x002, "!\n1"}, {0x003, "@\n2"}, {0x004, "#\n3"},         {0x005, "$\n4"},
    {0x006, "%\n5"}, {0x007, "^\n6"}, {0x008, "&\n7"}, {0x009, "*\n8"},         {0x00A, "(\n9"},
    {0x00B, ")\n0"}, {0x00C, "_\n-"}, {0x00D, "+\n="}, {0x00E, "Backspace", 8},
};
inline constexpr KeyCapEntry kTopLetterRow[] = {
    {0x00F, "Tab", 6}, {0x010, "Q"},    {0x011, "W"},    {0x012, "E"},        {0x013, "R"},
    {0x014, "T"},      {0x015, "Y"},    {0x016, "U"},    {0x017, "I"},        {0x018, "O"},
    {0x019, "P"},      {0x01A, "{\n["}, {0x01B, "}\n]"}, {0x02B, "|\n\\", 6},
};
// 7 + 11 * 4 + 9 = 60.
inline constexpr KeyCapEntry kHomeRow[] = {
    {0x03A, "Caps Lock", 7},
    {0x01E, "A"},
    {0x01F, "S"},
    {0x020, "D"},
    {0x021, "F"},
    {0x022, "G"},
    {0x023, "H"},
    {0x024, "J"},
    {0x025, "K"},
    {0x026, "L"},
    {0x027, ":\n;"},
    {0x028, "\"\n'"},
    {0x01C, "Enter", 9},
};
// 9 + 10 * 4 + 11 = 60. The two Shift keys share a legend and are told apart by id.
inline constexpr KeyCapEntry kBottomLetterRow[] = {
    {0x02A, "Shift", 9}, {0x02C, "Z"},    {0x02D, "X"},    {0x02E, "C"},
    {0x02F, "V"},        {0x030, "B"},    {0x031, "N"},    {0x032, "M"},
    {0x033, "<\n,"},     {0x034, ">\n."}, {0x035, "?\n/"}, {0x036, "Shift", 11},
};
// 3 * 5 + 25 + 5 * 4 = 60. The space bar has an empty legend but no glyph, so it is still an
// ordinary key cap.
inline constexpr KeyCapEntry kSpaceRow[] = {
    {0x01D, "Ctrl", 5}, {0x15B, "Win", 5}, {0x038, "Alt", 5}, {0x039, "", 25}, {0x138, "Alt"},
    {0x15C, "Win"},     {kFnKey, "Fn"},    {0x15D, "Menu"},   {0x11D, "Ctrl"},
};

inline constexpr KeyCapEntry kNavigationTop[] = {
    {0x137, "PrtSc"}, {0x046, "ScrLk"}, {0x045, "Pause"}};
inline constexpr KeyCapEntry kNavigationUpper[] = {
    {0x152, "Ins"}, {0x147, "Home"}, {0x149, "PgUp"}};
inline constexpr KeyCapEntry kNavigationLower[] = {{0x153, "Del"}, {0x14F, "End"}, {0x151, "PgDn"}};
// The gap of 4 moves this key to the second column, above the down arrow.
inline constexpr KeyCapEntry kArrowUp[] = {{0x148, "\u2191", 4, 4}};
inline constexpr KeyCapEntry kArrowRow[] = {
    {0x14B, "\u2190"}, {0x150, "\u2193"}, {0x14D, "\u2192"}};

// The four multimedia buttons above the keypad carry slot-form ids.
inline constexpr KeyCapEntry kMediaButtons[] = {
    {0x0ED, "", 4, 0, 4, Glyph::Player},
    {0x0AE, "", 4, 0, 4, Glyph::VolumeDown},
    {0x0B0, "", 4, 0, 4, Glyph::VolumeUp},
    {0x0A0, "", 4, 0, 4, Glyph::Mute},
};
inline constexpr KeyCapEntry kKeypadTop[] = {
    {0x145, "Num"}, {0x135, "/"}, {0x037, "*"}, {0x04A, "\u2212"}};
// "+" is 8 high and reaches into the next row, whose fourth column must therefore stay empty.
inline constexpr KeyCapEntry kKeypadSeven[] = {
    {0x047, "7\nHome"}, {0x048, "8\n\u2191"}, {0x049, "9\nPgUp"}, {0x04E, "+", 4, 0, 8}};
inline constexpr KeyCapEntry kKeypadFour[] = {
    {0x04B, "4\n\u2190"}, {0x04C, "5"}, {0x04D, "6\n\u2192"}};
// Enter likewise fills the fourth column of this row and the one below.
inline constexpr KeyCapEntry kKeypadOne[] = {
    {0x04F, "1\nEnd"}, {0x050, "2\n\u2193"}, {0x051, "3\nPgDn"}, {0x11C, "Enter", 4, 0, 8}};
// "0" covers the first two columns, which puts "." in the third.
inline constexpr KeyCapEntry kKeypadZero[] = {{0x052, "0\nIns", 8}, {0x053, ".\nDel"}};

// The count must match the list: an extra row fails to compile, but a missing one leaves a row
// without keys that nothing reports. The navigation block has no row 3, and its arrows use rows 4
// and 5.
inline constexpr std::array<KeyRow, 17> kKeyboardRows = {{
    {Block::Main, 0, kFunctionRow},
    {Block::Main, 1, kNumberRow},
    {Block::Main, 2, kTopLetterRow},
    {Block::Main, 3, kHomeRow},
    {Block::Main, 4, kBottomLetterRow},
    {Block::Main, 5, kSpaceRow},
    {Block::Navigation, 0, kNavigationTop},
    {Block::Navigation, 1, kNavigationUpper},
    {Block::Navigation, 2, kNavigationLower},
    {Block::Navigation, 4, kArrowUp},
    {Block::Navigation, 5, kArrowRow},
    {Block::Keypad, 0, kMediaButtons},
    {Block::Keypad, 1, kKeypadTop},
    {Block::Keypad, 2, kKeypadSeven},
    {Block::Keypad, 3, kKeypadFour},
    {Block::Keypad, 4, kKeypadOne},
    {Block::Keypad, 5, kKeypadZero},
}};

}  // namespace tessarin::skingen
