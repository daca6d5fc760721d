// The rebuild from the keyboard's contents, keeping what the keyboard cannot store.
#include "device/export/working_profile_merge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/download/key_table_bytes.h"
#include "device/export/exported_image.h"
#include "model/macro_area/macro_area.h"
#include "model/profile/profile_bytes.h"
#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

// Positions of the startup default table: 9 grave, 17 '1', 19 A, 20 Z, 26 W, 27 S; the '='
// key sits at both 54 and 105.
constexpr std::size_t kGrave = 9;
constexpr std::size_t kOne = 17;
constexpr std::size_t kKeyA = 19;
constexpr std::size_t kKeyZ = 20;
constexpr std::size_t kKeyW = 26;
constexpr std::size_t kKeyS = 27;
constexpr std::size_t kEquals = 54;
constexpr std::size_t kEqualsAgain = 105;

const DeviceKeyTable& Defaults() {
    return StartupDefaultKeyTable();
}

// Goes from position to default record, to key id, to slot. Positions that hold the same key give
// the same slot, so 54 and 105 both lead to one profile entry.
KeySlot SlotAt(std::size_t position) {
    return SlotFromKeyId(KeyIdFromDeviceRecord(Defaults()[position]));
}

std::size_t IndexAt(std::size_t layer, std::size_t position) {
    return EntryIndex(layer, SlotAt(position));
}

// The block starts zeroed and the name is copied without a terminator, so the name must be shorter
// than its field. The actions must fit their array as well, as neither copy checks.
MacroBlock Macro(std::uint16_t id, const std::u16string& name, std::uint16_t repeatMode,
                 std::uint8_t loops, const std::vector<MacroAction>& actions) {
    MacroBlock macro{};
    std::copy(name.begin(), name.end(), macro.name);
    macro.macroId = id;
    macro.repeatMode = repeatMode;
    macro.loopCount = loops;
    macro.actionCount = static_cast<std::uint16_t>(actions.size());
    std::copy(actions.begin(), actions.end(), macro.actions);
    return macro;
}

// A working profile of cleared layers, without macros or strings.
std::unique_ptr<ModelState> EmptyWorkingProfile() {
    auto working = std::make_unique<ModelState>();
    working->image = std::make_unique<ProfileImage>();
    // A valid header with zero counts; the tests add macros and strings to the ModelState and do
    // not touch this header.
    FillImageHeader(*working->image, 0, 0, 0);
    WriteSettingsBlock(*working->image);
    for (std::size_t layer = 0; layer < kProfileCount; ++layer) {
        ClearLayer(*working->image, layer);
    }
    return working;
}

class WorkingProfileMerge : public ::testing::Test {
  protected:
    // Binds the key at a default-table position by writing its profile entry directly. Without
    // text the entry gets no string.
    void Assign(std::size_t layer, std::size_t position, std::uint16_t type,
                std::uint32_t parameter, const std::u16string& text = {}) {
        const std::size_t index = IndexAt(layer, position);
        working_->image->entries[index].type = type;
        working_->image->entries[index].parameter = parameter;
        if (!text.empty()) {
            // The size is in bytes with the terminator: "typed" takes 2 * (5 + 1) = 12.
            working_->strings[index] = {text, static_cast<std::uint32_t>(2 * (text.size() + 1))};
            // The total only grows here, so giving text to the same entry twice would count both.
            working_->stringBytes += working_->strings[index].size;
        }
    }

    // What a download of the working profile leaves in the keyboard.
    KeyboardContents Downloaded(bool withNames = true) const {
        // Built with the real encoders, so that an untouched result is exactly what the merge must
        // recognise as its own download. The tests then alter single records or macro bytes to
        // stand for changes on the keyboard.
        KeyboardContents keyboard;
        for (std::size_t layer = 0; layer < kProfileCount; ++layer) {
            // The macros are needed here because a key's record holds the macro's place in the
            // list, while the profile entry holds its id.
            keyboard.keyTables[layer] = BytesOfKeyTable(
                EncodeKeyTable(Defaults(), *working_->image, layer, working_->macros));
        }
        const MacroAreaSize sizes = MacroAreaSizes(working_->macros);
        // The buffer has to be sized for the same choice of names that is passed to the encoder.
        keyboard.macroArea.resize(withNames ? sizes.withNames : sizes.withoutNames);
        EXPECT_TRUE(EncodeMacroArea(working_->macros, keyboard.macroArea, withNames));
        keyboard.macroCount = working_->macros.size();
        return keyboard;
    }

    // Overwrites one three-byte record; position 26, for instance, is bytes 78 to 80. A key that
    // sits at two positions keeps its other record.
    static void Hold(KeyboardContents& keyboard, std::size_t layer, std::size_t position,
                     DeviceKeyRecord record) {
        keyboard.keyTables[layer][3 * position] = record.deviceClass;
        keyboard.keyTables[layer][3 * position + 1] = record.subClass;
        keyboard.keyTables[layer][3 * position + 2] = record.code;
    }

    // The working profile is lent as a plain pointer and stays with the fixture, so the tests can
    // compare it with the result afterwards.
    std::unique_ptr<ModelState> Merge(const KeyboardContents& keyboard) const {
        return MergeKeyboardWithWorkingProfile(keyboard, Defaults(), working_.get());
    }

    std::unique_ptr<ModelState> working_ = EmptyWorkingProfile();
};

// A launch or text binding survives when the key's records are still those that the download would
// write for it. The entry, its string and its size must then all come from the working profile.
TEST_F(WorkingProfileMerge, KeepsLaunchAndTextWhereTheKeyboardHoldsWhatWasWritten) {
    Assign(0, kKeyW, kActionLaunch, 0, u"/usr/bin/true");
    Assign(1, kKeyS, kActionText, 0, u"typed");
    Assign(2, kGrave, kActionDisabled, 0);
    working_->image->entries[IndexAt(0, kKeyW)].reserved0 = 0x1234;  // carried whole

    const std::unique_ptr<ModelState> merged = Merge(Downloaded());

    for (const std::size_t index : {IndexAt(0, kKeyW), IndexAt(1, kKeyS)}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(std::memcmp(&merged->image->entries[index], &working_->image->entries[index],
                              sizeof(KeyAction)),
                  0);
        EXPECT_EQ(merged->strings[index].text, working_->strings[index].text);
        EXPECT_EQ(merged->strings[index].size, working_->strings[index].size);
    }
    // Neither launch nor text; the keyboard's record is enough to bring this one back.
    EXPECT_EQ(merged->image->entries[IndexAt(2, kGrave)].type, kActionDisabled);
    // The path has 13 characters and takes 2 * 14 = 28 bytes, and "typed" takes 12, so the pool
    // holds 40.
    EXPECT_EQ(merged->stringBytes, 28u + 12u);
    EXPECT_EQ(merged->image->header.stringPoolSize, 28u + 12u);
    // The kept strings change the pool size in the header, so the checksum must be that of the
    // finished header.
    EXPECT_EQ(merged->image->header.checksum, ImageHeaderChecksum(merged->image->header));
    EXPECT_TRUE(ImageHeaderIsValid(merged->image->header));
}

// Once the keyboard holds another record for a key, that record wins and the key's string goes
// with the old binding. Other keys must not be affected.
TEST_F(WorkingProfileMerge, DropsLaunchAndTextWhereTheKeyboardHoldsSomethingElse) {
    struct Case {
        const char* name;
        std::size_t layer;
        std::size_t position;
        std::uint16_t type;
        std::vector<std::size_t> changed;  // positions whose record the keyboard changed
        DeviceKeyRecord held;
        std::uint16_t typeBack;
        std::uint32_t parameterBack;
    };
    // The last case changes position 105 and leaves 54 as written. Both belong to the '=' key's
    // one entry, so a single differing record is enough to lose the text, and the entry takes the
    // action of the changed record.
    const Case cases[] = {
        {"a launch key that types A",
         0,
         kKeyW,
         kActionLaunch,
         {kKeyW},
         {2, 2, 4},
         kActionKey,
         0x01E},
        {"a launch key disabled", 2, kKeyW, kActionLaunch, {kKeyW}, {0, 0, 0}, kActionDisabled, 0},
        {"a text key back to its default",
         1,
         kKeyS,
         kActionText,
         {kKeyS},
         Defaults()[kKeyS],
         kActionDefault,
         0},
        {"one of the two positions of a text key",
         0,
         kEquals,
         kActionText,
         {kEqualsAgain},
         {5, 2, 0},
         kActionStopMacro,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh profile for each case, as strings and their byte total would otherwise add up
        // across cases.
        working_ = EmptyWorkingProfile();
        Assign(c.layer, c.position, c.type, 0, u"lost");
        // A second text in the same layer, on a key whose record stays as written, shows that the
        // loss is decided per key.
        Assign(c.layer, kKeyZ, kActionText, 0, u"kept");
        KeyboardContents keyboard = Downloaded();
        for (const std::size_t position : c.changed) {
            Hold(keyboard, c.layer, position, c.held);
        }

        const std::unique_ptr<ModelState> merged = Merge(keyboard);

        const std::size_t index = IndexAt(c.layer, c.position);
        EXPECT_EQ(merged->image->entries[index].type, c.typeBack);
        EXPECT_EQ(merged->image->entries[index].parameter, c.parameterBack);
        EXPECT_EQ(merged->strings[index].size, 0u);
        EXPECT_EQ(merged->strings[IndexAt(c.layer, kKeyZ)].text, u"kept");
        // "kept" takes 2 * (4 + 1) = 10 bytes; the other 10, of "lost", must be gone from the
        // total.
        EXPECT_EQ(merged->stringBytes, 10u);
    }
}

// With a null working profile there is nothing to keep, so the result must equal the plain export
// byte for byte. The launch path and the macro id 4 cannot come back.
TEST_F(WorkingProfileMerge, WithoutAWorkingProfileTheKeyboardIsTheWholeModel) {
    Assign(0, kKeyW, kActionLaunch, 0, u"/usr/bin/true");
    working_->macros = {Macro(4, u"Go", kPlayRepeat, 2, {{125, 0x01E, 0}})};
    const KeyboardContents keyboard = Downloaded();

    const std::unique_ptr<ModelState> merged =
        MergeKeyboardWithWorkingProfile(keyboard, Defaults(), nullptr);

    const ExportedImage exported = BuildExportedImage(keyboard, Defaults());
    EXPECT_TRUE(std::ranges::equal(BytesOf(*merged->image), BytesOf(*exported.image)));
    EXPECT_TRUE(std::ranges::equal(BytesOf(merged->macros), BytesOf(exported.macros)));
    EXPECT_EQ(merged->stringBytes, 0u);
}

// The macro list is kept or replaced as a whole. Ids 3, 7 and 9 are chosen with gaps so that they
// cannot be mistaken for the 1, 2 and 3 that an export numbers by place.
TEST_F(WorkingProfileMerge, KeepsTheMacrosWhenTheKeyboardHoldsThemAsEncoded) {
    working_->macros = {Macro(3, u"Go", kRepeatUntilKeyDown, 2, {{125, 0x01E, 0}}),
                        Macro(7, u"X", kPlayOnce, 1, {{0, 0x02A, 0}, {57, 0x02A, 1}}),
                        Macro(9, u"Nine", kPlayRepeat, 3, {})};
    Assign(0, kOne, kActionMacro, 7);
    Assign(1, kKeyA, kActionMacro, 9);
    struct Case {
        const char* name;
        std::function<KeyboardContents()> keyboard;
        bool kept;
    };
    const Case cases[] = {
        {"with names", [this] { return Downloaded(true); }, true},
        {"names dropped for space", [this] { return Downloaded(false); }, true},
        {"a loop count changed on the keyboard",
         [this] {
             KeyboardContents keyboard = Downloaded(true);
             // The head and three offsets end at 22, where the first record starts, so this is
             // byte 24. One differing byte is enough to reject the whole working list.
             keyboard.macroArea[16 + 2 * 3 + 2] = 5;  // the first record's loop count
             return keyboard;
         },
         false},
        {"no macro area",
         [this] {
             KeyboardContents keyboard = Downloaded(true);
             keyboard.macroArea.clear();
             keyboard.macroCount = 0;
             return keyboard;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardContents keyboard = c.keyboard();
        // Place 5 counts from zero and the list has three macros, so no macro answers to it.
        Hold(keyboard, 2, kKeyZ, {5, 1, 5});  // a place past the list

        const std::unique_ptr<ModelState> merged = Merge(keyboard);

        const ExportedImage exported = BuildExportedImage(keyboard, Defaults());
        // When the list is not kept, the macros must be those of the plain export, which is an
        // empty list in the case without an area.
        const std::vector<MacroBlock>& expected = c.kept ? working_->macros : exported.macros;
        EXPECT_TRUE(std::ranges::equal(BytesOf(merged->macros), BytesOf(expected)));
        EXPECT_EQ(merged->image->header.macroCount, expected.size());
        // Key parameters must follow the list that was chosen. The key bound to id 7 is stored as
        // place 1, which gives 7 again from the kept list, or place + 1 = 2 from the export's
        // numbering.
        const std::uint32_t seven = c.kept ? 7 : 2;
        const std::uint32_t nine = c.kept ? 9 : 3;
        // Place 5 has no id in the kept list and becomes 0xFFFF. The export's numbering does not
        // look at the list and gives 5 + 1 = 6, even when there are no macros.
        const std::uint32_t past = c.kept ? 0xFFFF : 6;
        EXPECT_EQ(merged->image->entries[IndexAt(0, kOne)].parameter, seven);
        EXPECT_EQ(merged->image->entries[IndexAt(1, kKeyA)].parameter, nine);
        EXPECT_EQ(merged->image->entries[IndexAt(2, kKeyZ)].type, kActionMacro);
        EXPECT_EQ(merged->image->entries[IndexAt(2, kKeyZ)].parameter, past);
    }
}

}  // namespace
}  // namespace tessarin
