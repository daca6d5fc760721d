/*
 * Holds the constant data from which described_keys.h builds one row per key. Keys whose list
 * positions and device key codes both run in sequence sit in block tables, where the place in the
 * array supplies the two numbers; the listed keys spell them out. The keypad alternates add no
 * keys: they replace one field in rows that the listed keys have already filled, so they are
 * applied last. An id may appear only once across the block and listed tables and must lie in
 * 0x000-0x07F or 0x100-0x17F; static assertions in described_keys.h stop the build otherwise.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "model/keys/key_identity.h"

namespace tessarin::described_keys {

// A key whose list position and device key code are not stored: PutBlock adds its array index to
// the first values of the block. D is at index 3 of kLetters, so it gets position 0 + 3 = 3 and
// code 0x04 + 3 = 0x07. Moving, inserting or removing an entry renumbers the ones after it, and no
// assertion notices.
struct BlockKey {
    // Follows the physical layout, not the order of the block (A is 0x01E, B is 0x030), so it has
    // to be written out for each key.
    KeyId id;
    // PutBlock copies this into both virtual-key fields of the row, since these keys give the same
    // code whatever the state of Num Lock.
    std::uint8_t virtualKey;
    std::string_view nameKey;
};

// A to Z: list positions 0-25, device key codes 0x04-0x1D, in this order.
inline constexpr BlockKey kLetters[] = {
    {0x01E, 'A', "IDS_KEYBOARD_A"}, {0x030, 'B', "IDS_KEYBOARD_B"}, {0x02E, 'C', "IDS_KEYBOARD_C"},
    {0x020, 'D', "IDS_KEYBOARD_D"}, {0x012, 'E', "IDS_KEYBOARD_E"}, {0x021, 'F', "IDS_KEYBOARD_F"},
    {0x022, 'G', "IDS_KEYBOARD_G"}, {0x023, 'H', "IDS_KEYBOARD_H"}, {0x017, 'I', "IDS_KEYBOARD_I"},
    {0x024, 'J', "IDS_KEYBOARD_J"}, {0x025, 'K', "IDS_KEYBOARD_K"}, {0x026, 'L', "IDS_KEYBOARD_L"},
    {0x032, 'M', "IDS_KEYBOARD_M"}, {0x031, 'N', "IDS_KEYBOARD_N"}, {0x018, 'O', "IDS_KEYBOARD_O"},
    {0x019, 'P', "IDS_KEYBOARD_P"}, {0x010, 'Q', "IDS_KEYBOARD_Q"}, {0x013, 'R', "IDS_KEYBOARD_R"},
    {0x01F, 'S', "IDS_KEYBOARD_S"}, {0x014, 'T', "IDS_KEYBOARD_T"}, {0x016, 'U', "IDS_KEYBOARD_U"},
    {0x02F, 'V', "IDS_KEYBOARD_V"}, {0x011, 'W', "IDS_KEYBOARD_W"}, {0x02D, 'X', "IDS_KEYBOARD_X"},
    {0x015, 'Y', "IDS_KEYBOARD_Y"}, {0x02C, 'Z', "IDS_KEYBOARD_Z"},
};

// 1 to 9, then 0: list positions 26-35, device key codes 0x1E-0x27, in this order.
inline constexpr BlockKey kDigits[] = {
    {0x002, '1', "IDS_KEYBOARD_1"}, {0x003, '2', "IDS_KEYBOARD_2"}, {0x004, '3', "IDS_KEYBOARD_3"},
    {0x005, '4', "IDS_KEYBOARD_4"}, {0x006, '5', "IDS_KEYBOARD_5"}, {0x007, '6', "IDS_KEYBOARD_6"},
    {0x008, '7', "IDS_KEYBOARD_7"}, {0x009, '8', "IDS_KEYBOARD_8"}, {0x00A, '9', "IDS_KEYBOARD_9"},
    {0x00B, '0', "IDS_KEYBOARD_0"},
};

// F1 to F12: list positions 52-63, device key codes 0x3A-0x45, in this order.
inline constexpr BlockKey kFunctionKeys[] = {
    {0x03B, 0x70, "IDS_KEYBOARD_F1"},  {0x03C, 0x71, "IDS_KEYBOARD_F2"},
    {0x03D, 0x72, "IDS_KEYBOARD_F3"},  {0x03E, 0x73, "IDS_KEYBOARD_F4"},
    {0x03F, 0x74, "IDS_KEYBOARD_F5"},  {0x040, 0x75, "IDS_KEYBOARD_F6"},
    {0x041, 0x76, "IDS_KEYBOARD_F7"},  {0x042, 0x77, "IDS_KEYBOARD_F8"},
    {0x043, 0x78, "IDS_KEYBOARD_F9"},  {0x044, 0x79, "IDS_KEYBOARD_F10"},
    {0x057, 0x7A, "IDS_KEYBOARD_F11"}, {0x058, 0x7B, "IDS_KEYBOARD_F12"},
};

// A key with all its numbers written out, so the order of these entries has no effect on the
// result. Only the id has to be unique: 0x036 and 0x136 both describe the right Shift key with
// position 103 and code 0xE5, so a position or a code alone does not settle which id is meant. The
// fields are not in BlockKey's order; here the name key comes before the virtual key.
struct ListedKey {
    // The extended form is a key of its own with its own row: 0x01C is the main Enter key in row
    // 0x1C, and 0x11C the keypad's Enter in row 0x9C.
    KeyId id;
    // A lookup key that has to match the language files letter for letter, so correcting a
    // spelling here alone breaks the link to its text.
    std::string_view nameKey;
    // Not unique: both Enter keys have 0x0D, and several keys have 0xFF. KeyIdFromKeyMessage takes
    // a message with 0xFF by its scan code alone, before it compares any row.
    std::uint8_t virtualKey;
    // The blocks take positions 0-35 and 52-63, so the offered keys here fill 36-51 and 64-110,
    // which makes up the 111 of kOfferedKeyCount. A key left out of the choice list needs
    // kNotOffered, not kEmptyListRow: the latter would make its row count as empty and fail the
    // assertion on the number of rows.
    ListPosition listPosition;
    // Codes 0xC0-0xD1 are tied to the order of ConsumerUsageTable: mute has 0xCD = 0xC0 + 13, and
    // entry 13 there is usage 0x0E2. Codes can repeat, as 0x48 does for 0x045 and 0x146, and
    // several rows hold 0x00, so a code does not always lead back to one key.
    DeviceKeyCode deviceKeyCode;
};

// Every other described key, by key id.
inline constexpr ListedKey kListedKeys[] = {
    {0x001, "IDS_KEYBOARD_ESC", 0x1B, 37, 0x29},
    {0x00C, "IDS_KEYBOARD_MINUS", 0xBD, 41, 0x2D},
    {0x00D, "IDS_KEYBOARD_EQU", 0xBB, 42, 0x2E},
    {0x00E, "IDS_KEYBOARD_BS", 0x08, 38, 0x2A},
    {0x00F, "IDS_KEYBOARD_TAB", 0x09, 39, 0x2B},
    {0x01A, "IDS_KEYBOARD_SB1", 0xDB, 43, 0x2F},
    {0x01B, "IDS_KEYBOARD_SB2", 0xDD, 44, 0x30},
    {0x01C, "IDS_KEYBOARD_ENTER", 0x0D, 36, 0x28},
    {0x01D, "IDS_KEYBOARD_LCTRL", 0xA2, 98, 0xE0},
    {0x027, "IDS_KEYBOARD_SEM", 0xBA, 46, 0x33},
    {0x028, "IDS_KEYBOARD_QUOT", 0xDE, 47, 0x34},
    {0x029, "IDS_KEYBOARD_AID1", 0xC0, 48, 0x35},
    {0x02A, "IDS_KEYBOARD_LSHIFT", 0xA0, 99, 0xE1},
    {0x02B, "IDS_KEYBOARD_AV", 0xDC, 45, 0x31},
    {0x033, "IDS_KEYBOARD_COMMA", 0xBC, 49, 0x36},
    {0x034, "IDS_KEYBOARD_PER", 0xBE, 50, 0x37},
    {0x035, "IDS_KEYBOARD_VIR", 0xBF, 51, 0x38},
    {0x036, "IDS_KEYBOARD_RSHIFT", 0xA1, 103, 0xE5},
    {0x037, "IDS_KEYBOARD_S_AST", 0x6A, 81, 0x55},
    {0x038, "IDS_KEYBOARD_LALT", 0xA4, 100, 0xE2},
    {0x039, "IDS_KEYBOARD_SPACE", 0x20, 40, 0x2C},
    {0x03A, "IDS_KEYBOARD_CAPS", 0x14, 78, 0x39},
    {0x045, "IDS_KEYBOARD_PAUSE", 0x13, 65, 0x48},
    {0x046, "IDS_KEYBOARD_SCROLL", 0x91, 77, 0x47},
    {0x047, "IDS_KEYBOARD_S_7", 0x67, 91, 0x5F},
    {0x048, "IDS_KEYBOARD_S_8", 0x68, 92, 0x60},
    {0x049, "IDS_KEYBOARD_S_9", 0x69, 93, 0x61},
    {0x04A, "IDS_KEYBOARD_S_MINUS", 0x6D, 82, 0x56},
    {0x04B, "IDS_KEYBOARD_S_4", 0x64, 88, 0x5C},
    {0x04C, "IDS_KEYBOARD_S_5", 0x65, 89, 0x5D},
    {0x04D, "IDS_KEYBOARD_S_6", 0x66, 90, 0x5E},
    {0x04E, "IDS_KEYBOARD_S_PLUS", 0x6B, 83, 0x57},
    {0x04F, "IDS_KEYBOARD_S_1", 0x61, 85, 0x59},
    {0x050, "IDS_KEYBOARD_S_2", 0x62, 86, 0x5A},
    {0x051, "IDS_KEYBOARD_S_3", 0x63, 87, 0x5B},
    {0x052, "IDS_KEYBOARD_S_0", 0x60, 94, 0x62},
    {0x053, "IDS_KEYBOARD_S_DEL", 0x6E, 95, 0x63},
    {0x054, "IDS_KEYBOARD_SYSREQ", 0x2C, kNotOffered, 0x00},
    {0x056, "IDS_KEYBOARD_K45", 0xE2, 96, 0x64},
    {0x064, "", 0x7C, kNotOffered, 0x00},
    {0x070, "IDS_KEYBOARD_ROMA", 0xFF, kNotOffered, 0x88},
    {0x071, "IDS_KEYBOARD_KL", 0xE9, kNotOffered, 0x91},
    {0x072, "IDS_KEYBOARD_KR", 0xFF, kNotOffered, 0x90},
    {0x073, "IDS_KEYBOARD_K56", 0xC1, kNotOffered, 0x87},
    {0x079, "IDS_KEYBOARD_CHG", 0xFF, kNotOffered, 0x8A},
    {0x07B, "IDS_KEYBOARD_N_CHG", 0xEB, kNotOffered, 0x8B},
    {0x07D, "IDS_KEYBOARD_K14", 0xFF, kNotOffered, 0x89},
    {0x07E, "IDS_KEYBOARD_K107", 0xC2, kNotOffered, 0x85},
    {0x110, "MEDIA_PREV_TRACK_4", 0xB1, kNotOffered, 0xD0},
    {0x119, "MEDIA_Next_TRACK_5", 0xB0, kNotOffered, 0xD1},
    {0x11C, "IDS_KEYBOARD_S_ENTER", 0x0D, 84, 0x58},
    {0x11D, "IDS_KEYBOARD_RCTRL", 0xA3, 102, 0xE4},
    {0x120, "MEDIA_MUTE_8", 0xAD, kNotOffered, 0xCD},
    {0x121, "MEDIA_CALC_17", 0xB7, kNotOffered, 0xC4},
    {0x122, "MEDIA_PALY_PAUSE_2", 0xB3, kNotOffered, 0xCE},
    {0x124, "MEDIA_STOP_PALY_3", 0xB2, kNotOffered, 0xCF},
    {0x12E, "MEDIA_V_LOW_6", 0xAE, kNotOffered, 0xC1},
    {0x130, "MEDIA_V_ADD_7", 0xAF, kNotOffered, 0xC0},
    {0x132, "MEDIA_WWW_HOME_9", 0xAC, kNotOffered, 0xC7},
    {0x135, "IDS_KEYBOARD_S_VIR", 0x6F, 80, 0x54},
    {0x136, "IDS_KEYBOARD_RSHIFT", 0xA1, 103, 0xE5},
    {0x137, "IDS_KEYBOARD_PRINT", 0x2C, 64, 0x46},
    {0x138, "IDS_KEYBOARD_RALT", 0xA5, 104, 0xE6},
    {0x145, "IDS_KEYBOARD_NUM", 0x90, 79, 0x53},
    {0x146, "IDS_KEYBOARD_BREAK", 0x03, 66, 0x48},
    {0x147, "IDS_KEYBOARD_HOME", 0x24, 69, 0x4A},
    {0x148, "IDS_KEYBOARD_UP", 0x26, 73, 0x52},
    {0x149, "IDS_KEYBOARD_PAGE_UP", 0x21, 71, 0x4B},
    {0x14B, "IDS_KEYBOARD_LEFT", 0x25, 75, 0x50},
    {0x14D, "IDS_KEYBOARD_RIGHT", 0x27, 76, 0x4F},
    {0x14F, "IDS_KEYBOARD_END", 0x23, 70, 0x4D},
    {0x150, "IDS_KEYBOARD_DOWN", 0x28, 74, 0x51},
    {0x151, "IDS_KEYBOARD_PAGE_DOWN", 0x22, 72, 0x4E},
    {0x152, "IDS_KEYBOARD_INSERT", 0x2D, 67, 0x49},
    {0x153, "IDS_KEYBOARD_DELETE", 0x2E, 68, 0x4C},
    {0x15B, "IDS_KEYBOARD_LWIN", 0x5B, 101, 0xE3},
    {0x15C, "IDS_KEYBOARD_RWIN", 0x5C, 105, 0xE7},
    {0x15D, "IDS_KEYBOARD_APP", 0x5D, 97, 0x65},
    {0x15E, "IDS_KEYBOARD_POWER", 0xFF, kNotOffered, 0x81},
    {0x15F, "IDS_KEYBOARD_SLEEP", 0x5F, kNotOffered, 0x82},
    {0x161, "IDS_KEYBOARD_ROLL_UP", 0xD1, 109, 0xF4},
    {0x162, "IDS_KEYBOARD_ROLL_DOWN", 0xD2, 110, 0xF5},
    {0x163, "IDS_KEYBOARD_WAKE", 0xFF, kNotOffered, 0x83},
    {0x165, "MEDIA_WWW_SEARCH_15", 0xAA, kNotOffered, 0xC6},
    {0x166, "MEDIA_WWW_FAVORITE_14", 0xAB, kNotOffered, 0xCC},
    {0x167, "MEDIA_WWW_REFRESH_10", 0xA8, kNotOffered, 0xCB},
    {0x168, "MEDIA_WWW_STOP_11", 0xA9, kNotOffered, 0xCA},
    {0x169, "MEDIA_WWW_FORWARD_13", 0xA7, kNotOffered, 0xC9},
    {0x16A, "MEDIA_WWW_BACK_12", 0xA6, kNotOffered, 0xC8},
    {0x16B, "MEDIA_MY_PC_16", 0xB6, kNotOffered, 0xC5},
    {0x16C, "MEDIA_MAIL_18", 0xB4, kNotOffered, 0xC3},
    {0x16D, "MEDIA_PALYER_1", 0xB5, kNotOffered, 0xC2},
    {0x16E, "IDS_KEYBOARD_MOU_PANLEFT", 0x88, kNotOffered, 0x00},
    {0x16F, "IDS_KEYBOARD_MOU_PANRIGHT", 0x89, kNotOffered, 0x00},
    {0x170, "IDS_KEYBOARD_MOU_DBCLICK", 0x8A, kNotOffered, 0x00},
    {0x171, "IDS_KEYBOARD_MOU_LEFT", 0x01, 106, 0xF1},
    {0x172, "IDS_KEYBOARD_MOU_RIGHT", 0x02, 107, 0xF2},
    {0x173, "IDS_KEYBOARD_MOU_MIDDLE", 0x04, 108, 0xF3},
    {0x174, "IDS_KEYBOARD_FUNC_ZOOMOUT", 0x8B, kNotOffered, 0xD2},
    {0x175, "IDS_KEYBOARD_FUNC_ZOOMIN", 0x8C, kNotOffered, 0xD3},
    {0x176, "IDS_KEYBOARD_FUNC_COPY", 0x97, kNotOffered, 0x00},
    {0x177, "IDS_KEYBOARD_FUNC_CUT", 0x98, kNotOffered, 0x00},
    {0x178, "IDS_KEYBOARD_FUNC_PASTE", 0x99, kNotOffered, 0x00},
    {0x179, "IDS_KEYBOARD_FUNC_MINI", 0x9A, kNotOffered, 0x00},
    {0x17A, "IDS_KEYBOARD_FUNC_MAXI", 0x9B, kNotOffered, 0x00},
    {0x17B, "IDS_KEYBOARD_FUNC_WORD", 0x9C, kNotOffered, 0xD4},
    {0x17C, "IDS_KEYBOARD_FUNC_EXCEL", 0x9D, kNotOffered, 0xD5},
    {0x17D, "IDS_KEYBOARD_FUNC_POWERPOINT", 0x9E, kNotOffered, 0x00},
    {0x17E, "IDS_KEYBOARD_FUNC_CALENDAR", 0x9F, kNotOffered, 0x00},
};

// A second virtual-key code for a key that kListedKeys already describes. KeyIdFromKeyMessage
// accepts a scan code when the message's virtual key equals either code in its row, so scan code
// 0x047 is recognised with 0x67 (digit 7) and also with 0x24 (Home).
struct KeypadAlternate {
    // Has to be an id from kListedKeys too. For any other id without a row, the code would land in
    // a row that still counts as empty.
    KeyId id;
    std::uint8_t virtualKey;  // the navigation key the same key gives with Num Lock off
};

// Covers the ten keypad digits and the point. Other keypad keys, such as plus (0x04E), give the
// same code in both states and keep two equal fields. For 0x052 the row ends up with 0x60 and
// 0x2D.
inline constexpr KeypadAlternate kKeypadAlternates[] = {
    {0x047, 0x24}, {0x048, 0x26}, {0x049, 0x21}, {0x04B, 0x25}, {0x04C, 0x0C}, {0x04D, 0x27},
    {0x04F, 0x23}, {0x050, 0x28}, {0x051, 0x22}, {0x052, 0x2D}, {0x053, 0x2E},
};

}  // namespace tessarin::described_keys
