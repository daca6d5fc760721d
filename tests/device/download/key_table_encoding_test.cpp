/*
 * Checks the translation of model entries into the three-byte records of the keyboard's key table.
 * A position's default record leads to a slot of the image, and the entry in that slot of the
 * chosen layer decides the new record. Macro keys also need the macro list, because their record
 * stores a place in it. The tests cover single positions first, then whole tables.
 */
#include "device/download/key_table_encoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tessarin {

// Kept out of the unnamed namespace so that GoogleTest finds it by argument-dependent lookup when
// it prints a record. The conversion to int prints the bytes as numbers instead of characters.
std::ostream& operator<<(std::ostream& out, const DeviceKeyRecord& r) {
    return out << std::hex << int{r.deviceClass} << ' ' << int{r.subClass} << ' ' << int{r.code}
               << std::dec;
}

namespace {

constexpr DeviceKeyRecord kLetterA{0x02, 0x02, 0x04};  // describes key id 0x01E
constexpr KeySlot kLetterASlot = 0x01E;

class KeyPositionTest : public ::testing::Test {
  protected:
    // The image is value-initialised, and its untouched entries leave positions at their default.
    // The macros with ids 3, 7 and 9 sit at places 0, 1 and 2.
    KeyPositionTest() : image_(std::make_unique<ProfileImage>()), macros_(3) {
        macros_[0].macroId = 3;
        macros_[1].macroId = 7;
        macros_[2].macroId = 9;
    }

    void Assign(std::size_t layer, KeySlot slot, std::uint16_t type, std::uint32_t parameter) {
        image_->entries[EntryIndex(layer, slot)] = KeyAction{
            .type = type, .code = 0, .parameter = parameter, .reserved0 = 0, .reserved1 = 0};
    }
    DeviceKeyRecord Encode(DeviceKeyRecord defaultRecord, std::size_t layer) const {
        return EncodeKeyPosition(defaultRecord, *image_, layer, macros_);
    }

    std::unique_ptr<ProfileImage> image_;
    std::vector<MacroBlock> macros_;
};

TEST_F(KeyPositionTest, EachAssignmentBecomesItsRecord) {
    struct Case {
        std::uint16_t type;
        std::uint32_t parameter;
        DeviceKeyRecord expected;
    };
    // A macro record ends with the place in the list: id 7 gives 1, a vanished id gives 0, and
    // 0x70009 is cut to 9, which gives 2. Function numbers keep their low byte, so 0x1FF becomes
    // 0xFF. Media usages are stored low byte first, so 0x183 becomes 0x83, 0x01. Unknown types and
    // the media numbers 18 and 0xFFFFFFFF keep the default.
    const Case cases[] = {
        {kActionDefault, 0, kLetterA},
        {kActionDisabled, 0, {0x00, 0x00, 0x00}},
        {kActionKey, 0x01D, {0x02, 0x01, 0x01}},
        {kActionKey, 0x02A, {0x02, 0x01, 0x02}},
        {kActionKey, 0x038, {0x02, 0x01, 0x04}},
        {kActionKey, 0x15B, {0x02, 0x01, 0x08}},
        {kActionKey, 0x11D, {0x02, 0x01, 0x10}},
        {kActionKey, 0x036, {0x02, 0x01, 0x20}},
        {kActionKey, 0x138, {0x02, 0x01, 0x40}},
        {kActionKey, 0x15C, {0x02, 0x01, 0x80}},
        {kActionKey, 0x171, {0x01, 0x01, 0x01}},
        {kActionKey, 0x172, {0x01, 0x01, 0x02}},
        {kActionKey, 0x173, {0x01, 0x01, 0x04}},
        {kActionKey, 0x161, {0x01, 0x05, 0x01}},
        {kActionKey, 0x162, {0x01, 0x05, 0xFF}},
        {kActionKey, 0x030, {0x02, 0x02, 0x05}},    // B
        {kActionKey, 0x120, {0x02, 0x02, 0xCD}},    // mute, keyboard-page code
        {kActionKey, 0x15E, {0x02, 0x02, 0x00}},    // power: not a keyboard usage
        {kActionKey, 0x200, {0x02, 0x02, 0x00}},    // a G key
        {kActionKey, 0x1001D, {0x02, 0x02, 0x00}},  // the whole parameter is compared
        {kActionLaunch, 0x1234, kLetterA},
        {kActionMacro, 7, {0x05, 0x01, 0x01}},
        {kActionMacro, 3, {0x05, 0x01, 0x00}},
        {kActionMacro, 9, {0x05, 0x01, 0x02}},
        {kActionMacro, 0x70009, {0x05, 0x01, 0x02}},  // only the low 16 bits name the macro
        {kActionMacro, 5, {0x05, 0x01, 0x00}},        // vanished
        {kActionStopMacro, 0, {0x05, 0x02, 0x00}},
        {kActionText, 0x10, {0x00, 0x00, 0x00}},
        {kActionMedia, 0, {0x03, 0x83, 0x01}},
        {kActionMedia, 6, {0x03, 0xE9, 0x00}},
        {kActionMedia, 17, {0x03, 0x8A, 0x01}},
        {kActionMedia, 18, kLetterA},
        {kActionMedia, 0xFFFFFFFF, kLetterA},
        {kActionFunction, 3, {0x05, 0x05, 0x03}},
        {kActionFunction, 0x1FF, {0x05, 0x05, 0xFF}},
        {9, 0, kLetterA},
        {0xFFFF, 0xFFFFFFFF, kLetterA},
    };
    for (const Case& c : cases) {
        // Overwrites the whole entry, so a row does not depend on the one before it.
        Assign(1, kLetterASlot, c.type, c.parameter);
        EXPECT_EQ(Encode(kLetterA, 1), c.expected)
            << "type " << c.type << " parameter 0x" << std::hex << c.parameter;
        EXPECT_EQ(Encode(kLetterA, 0), kLetterA) << "layer 0 holds no assignment";
    }
}

// A disabled key encodes as three zeros, so a mistaken lookup in slot 0 would change the nonzero
// records below.
TEST_F(KeyPositionTest, PositionsThatNameNoKeyKeepTheirDefault) {
    Assign(0, 0, kActionDisabled, 0);  // slot 0 is where key id 0 would look
    for (DeviceKeyRecord record :
         {DeviceKeyRecord{0x05, 0x02, 0x02}, DeviceKeyRecord{0x05, 0x00, 0x00},
          DeviceKeyRecord{0x00, 0x00, 0x00}, DeviceKeyRecord{0x01, 0x01, 0x03},
          DeviceKeyRecord{0x02, 0x02, 0x00}}) {
        EXPECT_EQ(Encode(record, 0), record) << record;
    }
}

TEST_F(KeyPositionTest, GKeyPositionsUseTheirOwnSlots) {
    constexpr DeviceKeyRecord kG1{0x06, 0xA2, 0x01};
    Assign(2, 256, kActionStopMacro, 0);
    EXPECT_EQ(Encode(kG1, 2), (DeviceKeyRecord{0x05, 0x02, 0x00}));
}

TEST_F(KeyPositionTest, LayersOutsideTheProfilesKeepEveryDefault) {
    // Layer 3 exists in the image but is no profile of the keyboard, so its assignment must have
    // no effect. The -1 becomes the largest size_t, and the check against kLayerCount keeps such
    // layers from indexing past the entries.
    for (std::size_t layer : {std::size_t{3}, std::size_t{4}, static_cast<std::size_t>(-1)}) {
        if (layer < kLayerCount) {
            Assign(layer, kLetterASlot, kActionDisabled, 0);
        }
        EXPECT_EQ(Encode(kLetterA, layer), kLetterA) << layer;
    }
}

TEST(StartupDefaultKeyTable, HoldsTheKeyboardsMatrix) {
    const DeviceKeyTable& table = StartupDefaultKeyTable();
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(table[k], (DeviceKeyRecord{0x05, 0x00, 0x00})) << k;
    }
    EXPECT_EQ(table[8], (DeviceKeyRecord{0x02, 0x02, 0x29}));
    EXPECT_EQ(table[12], (DeviceKeyRecord{0x02, 0x01, 0x02}));
    EXPECT_EQ(table[45], (DeviceKeyRecord{0x02, 0x01, 0x40}));
    EXPECT_EQ(table[53], (DeviceKeyRecord{0x05, 0x02, 0x02}));
    EXPECT_EQ(table[61], (DeviceKeyRecord{0x02, 0x02, 0x65}));
    EXPECT_EQ(table[107], (DeviceKeyRecord{0x02, 0x02, 0x31}));
    // The startup table is zero from 108 to 125, where the virtual keyboard's own table has its G
    // keys. A zero record names no key, so these positions take no assignment until that table
    // replaces this one.
    for (std::size_t k = 108; k < kKeyPositionCount; ++k) {
        EXPECT_EQ(table[k], DeviceKeyRecord{}) << k;
    }
}

TEST_F(KeyPositionTest, WholeTableOverTheStartupDefaults) {
    const DeviceKeyTable& defaults = StartupDefaultKeyTable();
    EXPECT_EQ(EncodeKeyTable(defaults, *image_, 0, macros_), defaults);

    Assign(0, 0x001, kActionKey, 0x02A);  // Esc, position 8
    Assign(0, 0x01E, kActionMacro, 9);    // A, position 19
    Assign(0, 0x01D, kActionMedia, 0);    // left Ctrl, position 13
    // Position 53 names no key and must not pick up this entry of slot 0.
    Assign(0, 0x000, kActionDisabled, 0);
    DeviceKeyTable table = EncodeKeyTable(defaults, *image_, 0, macros_);
    EXPECT_EQ(table[8], (DeviceKeyRecord{0x02, 0x01, 0x02}));
    EXPECT_EQ(table[19], (DeviceKeyRecord{0x05, 0x01, 0x02}));
    EXPECT_EQ(table[13], (DeviceKeyRecord{0x03, 0x83, 0x01}));
    EXPECT_EQ(table[9], (DeviceKeyRecord{0x02, 0x02, 0x35}));
    EXPECT_EQ(table[53], (DeviceKeyRecord{0x05, 0x02, 0x02}));
    for (std::size_t k = 108; k < kKeyPositionCount; ++k) {
        EXPECT_EQ(table[k], DeviceKeyRecord{}) << k;
    }
    // The assignments were made on layer 0, so layer 1 still encodes to the defaults; layer 5 lies
    // outside the profiles.
    EXPECT_EQ(EncodeKeyTable(defaults, *image_, 1, macros_), defaults);
    EXPECT_EQ(EncodeKeyTable(defaults, *image_, 5, macros_), defaults);
}

}  // namespace
}  // namespace tessarin
