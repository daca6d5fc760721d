/*
 * Holds the key choice list as written-out expectations and compares the key description table
 * with it. A row's listPosition says whether its key is offered (a position below
 * kOfferedKeyCount), described but not offered (kNotOffered) or absent (kEmptyListRow). The tests
 * go from position to id and back and from id to row, and cover in turn the offered keys, the keys
 * outside the list, the alternate keypad codes and the empty rows.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/keys/key_description_table.h"
#include "model/keys/key_identity.h"

namespace tessarin {
namespace {

// Only the id is unique across the list. Enter and Num Enter share virtual key 0x0D (ids 0x01C and
// 0x11C), and Pause and Break share device code 0x48 (ids 0x045 and 0x146), so a row is looked up
// by id.
struct OfferedKey {
    KeyId id;
    std::uint8_t virtualKey;
    DeviceKeyCode deviceKeyCode;
};

// The key choice list in order, with each key's set-1 scan code, Windows virtual key and HID
// usage.
constexpr OfferedKey kKeyChoiceList[kOfferedKeyCount] = {
    // A to Z
    {0x01E, 'A', 0x04},
    {0x030, 'B', 0x05},
    {0x02E, 'C', 0x06},
    {0x020, 'D', 0x07},
    {0x012, 'E', 0x08},
    {0x021, 'F', 0x09},
    {0x022, 'G', 0x0A},
    {0x023, 'H', 0x0B},
    {0x017, 'I', 0x0C},
    {0x024, 'J', 0x0D},
    {0x025, 'K', 0x0E},
    {0x026, 'L', 0x0F},
    {0x032, 'M', 0x10},
    {0x031, 'N', 0x11},
    {0x018, 'O', 0x12},
    {0x019, 'P', 0x13},
    {0x010, 'Q', 0x14},
    {0x013, 'R', 0x15},
    {0x01F, 'S', 0x16},
    {0x014, 'T', 0x17},
    {0x016, 'U', 0x18},
    {0x02F, 'V', 0x19},
    {0x011, 'W', 0x1A},
    {0x02D, 'X', 0x1B},
    {0x015, 'Y', 0x1C},
    {0x02C, 'Z', 0x1D},
    // 1 to 9, 0
    {0x002, '1', 0x1E},
    {0x003, '2', 0x1F},
    {0x004, '3', 0x20},
    {0x005, '4', 0x21},
    {0x006, '5', 0x22},
    {0x007, '6', 0x23},
    {0x008, '7', 0x24},
    {0x009, '8', 0x25},
    {0x00A, '9', 0x26},
    {0x00B, '0', 0x27},
    // Enter, Esc, Backspace, Tab, Space, - = [ ] \ ; ' ` , . /
    {0x01C, 0x0D, 0x28},
    {0x001, 0x1B, 0x29},
    {0x00E, 0x08, 0x2A},
    {0x00F, 0x09, 0x2B},
    {0x039, 0x20, 0x2C},
    {0x00C, 0xBD, 0x2D},
    {0x00D, 0xBB, 0x2E},
    {0x01A, 0xDB, 0x2F},
    {0x01B, 0xDD, 0x30},
    {0x02B, 0xDC, 0x31},
    {0x027, 0xBA, 0x33},
    {0x028, 0xDE, 0x34},
    {0x029, 0xC0, 0x35},
    {0x033, 0xBC, 0x36},
    {0x034, 0xBE, 0x37},
    {0x035, 0xBF, 0x38},
    // F1 to F12
    {0x03B, 0x70, 0x3A},
    {0x03C, 0x71, 0x3B},
    {0x03D, 0x72, 0x3C},
    {0x03E, 0x73, 0x3D},
    {0x03F, 0x74, 0x3E},
    {0x040, 0x75, 0x3F},
    {0x041, 0x76, 0x40},
    {0x042, 0x77, 0x41},
    {0x043, 0x78, 0x42},
    {0x044, 0x79, 0x43},
    {0x057, 0x7A, 0x44},
    {0x058, 0x7B, 0x45},
    // Print Screen, Pause, Break, Insert, Delete, Home, End, Page Up, Page Down, arrows,
    // Scroll Lock, Caps Lock, Num Lock
    {0x137, 0x2C, 0x46},
    {0x045, 0x13, 0x48},
    {0x146, 0x03, 0x48},
    {0x152, 0x2D, 0x49},
    {0x153, 0x2E, 0x4C},
    {0x147, 0x24, 0x4A},
    {0x14F, 0x23, 0x4D},
    {0x149, 0x21, 0x4B},
    {0x151, 0x22, 0x4E},
    {0x148, 0x26, 0x52},
    {0x150, 0x28, 0x51},
    {0x14B, 0x25, 0x50},
    {0x14D, 0x27, 0x4F},
    {0x046, 0x91, 0x47},
    {0x03A, 0x14, 0x39},
    {0x145, 0x90, 0x53},
    // Num / * - + Enter, Num 1 to Num 9, Num 0, Num .
    {0x135, 0x6F, 0x54},
    {0x037, 0x6A, 0x55},
    {0x04A, 0x6D, 0x56},
    {0x04E, 0x6B, 0x57},
    {0x11C, 0x0D, 0x58},
    {0x04F, 0x61, 0x59},
    {0x050, 0x62, 0x5A},
    {0x051, 0x63, 0x5B},
    {0x04B, 0x64, 0x5C},
    {0x04C, 0x65, 0x5D},
    {0x04D, 0x66, 0x5E},
    {0x047, 0x67, 0x5F},
    {0x048, 0x68, 0x60},
    {0x049, 0x69, 0x61},
    {0x052, 0x60, 0x62},
    {0x053, 0x6E, 0x63},
    // K45, App, left Ctrl, Shift, Alt, Win, right Ctrl, Shift, Alt, Win
    {0x056, 0xE2, 0x64},
    {0x15D, 0x5D, 0x65},
    {0x01D, 0xA2, 0xE0},
    {0x02A, 0xA0, 0xE1},
    {0x038, 0xA4, 0xE2},
    {0x15B, 0x5B, 0xE3},
    {0x11D, 0xA3, 0xE4},
    {0x036, 0xA1, 0xE5},
    {0x138, 0xA5, 0xE6},
    {0x15C, 0x5C, 0xE7},
    // mouse buttons and wheel
    {0x171, 0x01, 0xF1},
    {0x172, 0x02, 0xF2},
    {0x173, 0x04, 0xF3},
    {0x161, 0xD1, 0xF4},
    {0x162, 0xD2, 0xF5},
};

// An entry's index is its list position, so inserting a line in the list shifts the entries after
// it. Entry 0 is A with id 0x01E, entry 26 is the digit 1 with 0x002, and entry 110 is the last,
// 0x162.
TEST(KeyDescriptionTable, DescribesTheKeyChoiceListInOrder) {
    const auto& table = KeyDescriptionTable();
    for (ListPosition position = 0; position < kOfferedKeyCount; ++position) {
        const OfferedKey& key = kKeyChoiceList[position];
        SCOPED_TRACE(position);
        EXPECT_EQ(KeyIdFromListPosition(position), key.id);
        EXPECT_EQ(ListPositionFromKeyId(key.id), position);
        const KeyDescription& row = table[SlotFromKeyId(key.id)];
        EXPECT_EQ(row.virtualKey, key.virtualKey);
        EXPECT_EQ(row.deviceKeyCode, key.deviceKeyCode);
        EXPECT_FALSE(row.nameKey.empty());
    }
}

TEST(KeyDescriptionTable, OffersEachPositionOnceExceptRightShift) {
    // A multiset keeps repeats, so a position offered by two rows is counted twice.
    std::multiset<ListPosition> offered;
    for (const KeyDescription& row : KeyDescriptionTable()) {
        if (row.listPosition < kOfferedKeyCount) {
            offered.insert(row.listPosition);
        }
    }
    // 111 positions and one extra row for right Shift make 112.
    EXPECT_EQ(offered.size(), kOfferedKeyCount + 1);
    for (ListPosition position = 0; position < kOfferedKeyCount; ++position) {
        EXPECT_EQ(offered.count(position), position == 103 ? 2u : 1u) << position;
    }
    // The rows of 0x036 and 0x136 both point at position 103. The way back can give only one id,
    // and it gives 0x036, so 0x136 does not survive a round trip through the list.
    EXPECT_EQ(KeyIdFromListPosition(103), 0x036);
    EXPECT_EQ(ListPositionFromKeyId(0x136), 103);
    EXPECT_EQ(KeyDescriptionTable()[SlotFromKeyId(0x136)].nameKey, "IDS_KEYBOARD_RSHIFT");
}

TEST(KeyDescriptionTable, OutsideTheListSelectsNothing) {
    // 111 is the first value past the end, as the last position is 110; 0x8000 and 0xFFFF have bit
    // 15 set, like the marks of rows that are not offered.
    const ListPosition outside[] = {111, 112, 0x8000, 0xFFFF};
    for (ListPosition position : outside) {
        EXPECT_EQ(KeyIdFromListPosition(position), kNoKey) << position;
    }
    // Described but not offered, empty rows and G keys all carry bit 15.
    const KeyId notOffered[] = {0x054, 0x064, 0x120, 0x16D, 0x17E, 0x05A, 0x000, 0x200, 0x211};
    for (KeyId id : notOffered) {
        // Testing the bit covers both marks at once; a valid position stays below 111 and so never
        // has it.
        EXPECT_NE(ListPositionFromKeyId(id) & 0x8000, 0) << std::hex << id;
    }
    // This id has an empty row, so its mark is kEmptyListRow and not kNotOffered.
    EXPECT_EQ(ListPositionFromKeyId(0x05A), kEmptyListRow);
}

TEST(KeyDescriptionTable, DescribesTheKeysOutsideTheList) {
    struct Case {
        KeyId id;
        std::uint8_t virtualKey;
        DeviceKeyCode deviceKeyCode;
        std::string_view nameKey;
    };
    // 0x064 is described but has no name: its virtual key is 0x7C, so an empty nameKey alone does
    // not make a row an empty one.
    const Case cases[] = {
        {0x054, 0x2C, 0x00, "IDS_KEYBOARD_SYSREQ"},
        {0x064, 0x7C, 0x00, ""},
        {0x070, 0xFF, 0x88, "IDS_KEYBOARD_ROMA"},
        {0x071, 0xE9, 0x91, "IDS_KEYBOARD_KL"},
        {0x07E, 0xC2, 0x85, "IDS_KEYBOARD_K107"},
        {0x15E, 0xFF, 0x81, "IDS_KEYBOARD_POWER"},
        {0x15F, 0x5F, 0x82, "IDS_KEYBOARD_SLEEP"},
        {0x163, 0xFF, 0x83, "IDS_KEYBOARD_WAKE"},
        {0x16E, 0x88, 0x00, "IDS_KEYBOARD_MOU_PANLEFT"},
        {0x170, 0x8A, 0x00, "IDS_KEYBOARD_MOU_DBCLICK"},
        {0x174, 0x8B, 0xD2, "IDS_KEYBOARD_FUNC_ZOOMOUT"},
        {0x17C, 0x9D, 0xD5, "IDS_KEYBOARD_FUNC_EXCEL"},
        {0x17E, 0x9F, 0x00, "IDS_KEYBOARD_FUNC_CALENDAR"},
    };
    for (const Case& c : cases) {
        const KeyDescription& row = KeyDescriptionTable()[SlotFromKeyId(c.id)];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(row.virtualKey, c.virtualKey);
        EXPECT_EQ(row.deviceKeyCode, c.deviceKeyCode);
        EXPECT_EQ(row.nameKey, c.nameKey);
        EXPECT_EQ(row.listPosition, kNotOffered);
    }
}

TEST(KeyDescriptionTable, AlternateVirtualKeysOnlyOnTheKeypadDigits) {
    // Num 7, 8, 9, 4, 5, 6, 1, 2, 3, 0, . with Num Lock off.
    const std::pair<KeyId, std::uint8_t> alternates[] = {
        {0x047, 0x24}, {0x048, 0x26}, {0x049, 0x21}, {0x04B, 0x25}, {0x04C, 0x0C}, {0x04D, 0x27},
        {0x04F, 0x23}, {0x050, 0x28}, {0x051, 0x22}, {0x052, 0x2D}, {0x053, 0x2E},
    };
    // Starts from each row's own virtual key and replaces eleven entries, so the last loop proves
    // both that the keypad keys differ as listed and that no other row does. Num 7, id 0x047, has
    // virtual key 0x67 and the alternate 0x24, the code of Home.
    std::array<std::uint8_t, kDescribedSlotCount> expected{};
    for (std::size_t slot = 0; slot < kDescribedSlotCount; ++slot) {
        expected[slot] = KeyDescriptionTable()[slot].virtualKey;
    }
    for (const auto& [id, virtualKey] : alternates) {
        expected[SlotFromKeyId(id)] = virtualKey;
    }
    for (std::size_t slot = 0; slot < kDescribedSlotCount; ++slot) {
        EXPECT_EQ(KeyDescriptionTable()[slot].alternateVirtualKey, expected[slot]) << slot;
    }
}

TEST(KeyDescriptionTable, EmptyRowsAreEmpty) {
    std::size_t empty = 0;
    for (const KeyDescription& row : KeyDescriptionTable()) {
        // listPosition alone decides what counts as empty; the other fields are then required to
        // be cleared too.
        if (row.listPosition == kEmptyListRow) {
            ++empty;
            EXPECT_EQ(row.virtualKey, 0);
            EXPECT_EQ(row.alternateVirtualKey, 0);
            EXPECT_EQ(row.deviceKeyCode, 0);
            EXPECT_TRUE(row.nameKey.empty());
        }
    }
    // 26 letters, 10 digits, 12 F-keys and 109 other keys are described.
    EXPECT_EQ(empty, kDescribedSlotCount - 157);
}

}  // namespace
}  // namespace tessarin
