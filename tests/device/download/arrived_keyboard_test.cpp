/*
 * Puts the process into the state a download test starts from: a default image in the model, the
 * virtual keyboard's own key table, its macro capacity and active profile, and this object as the
 * message sink. The helpers then edit the model under its lock or write to the keyboard directly.
 * Teardown clears the sink, the key table, the recorded macro order and the model for the next
 * test.
 */
#include "device/download/arrived_keyboard_test.h"

#include <algorithm>
#include <mutex>

#include "device/commands/device_commands.h"
#include "device/device_state.h"
#include "device/download/default_key_table.h"
#include "device/download/download_copy.h"
#include "device/download/keyboard_macro_order.h"
#include "model/profile/profile_file.h"

namespace tessarin::testing {

void ArrivedKeyboardTest::SetUp() {
    KbdsimKeyboardTest::SetUp();
    // A failed ASSERT in the base class returns from the base SetUp alone, so the rest has to be
    // stopped here.
    if (HasFatalFailure()) {
        return;
    }
    SetMessageSink(this);
    ForgetKeyboardMacroOrder();
    std::scoped_lock lock(ModelLock());
    FreeModel();
    ASSERT_TRUE(NewProfileImage({}, 0, ImageDestination::Model));
    Arrive();
}

void ArrivedKeyboardTest::TearDown() {
    // The sink is this object, which is destroyed after teardown, so it is withdrawn first.
    SetMessageSink(nullptr);
    ResetDefaultKeyTable();
    ReleaseDownloadCopy();
    ForgetKeyboardMacroOrder();
    {
        std::scoped_lock lock(ModelLock());
        FreeModel();
    }
    KbdsimKeyboardTest::TearDown();
}

// An ASSERT in here returns from Arrive alone; SetUp calls it last, so no setup step follows a
// failed read.
void ArrivedKeyboardTest::Arrive() {
    std::array<std::uint8_t, kKeyTableSize> defaults{};
    ASSERT_EQ(ReadDefaultKeyTable(defaults), 1);
    ReplaceDefaultKeyTable(defaults);
    keyboardDefaults_.assign(defaults.begin(), defaults.end());
    DeviceStatus status;
    ASSERT_EQ(ReadDeviceStatus(status), 1);
    GetDeviceState().macroCapacity = status.macroUnits * kMacroUnitBytes;
    GetDeviceState().activeProfile = status.activeProfile;
}

void ArrivedKeyboardTest::WriteKeyboardMacroArea(const std::vector<std::uint8_t>& area) {
    DeviceSession session;
    ASSERT_EQ(WriteMacroArea(area), 1);
}

KeySlot ArrivedKeyboardTest::SlotAt(std::size_t position) const {
    const DeviceKeyRecord record{keyboardDefaults_.at(3 * position),
                                 keyboardDefaults_.at(3 * position + 1),
                                 keyboardDefaults_.at(3 * position + 2)};
    return SlotFromKeyId(KeyIdFromDeviceRecord(record));
}

void ArrivedKeyboardTest::Assign(std::size_t layer, std::size_t position, std::uint16_t type,
                                 std::uint32_t parameter) {
    std::scoped_lock lock(ModelLock());
    KeyAction& entry = Model().image->entries[EntryIndex(layer, SlotAt(position))];
    entry.type = type;
    entry.parameter = parameter;
}

void ArrivedKeyboardTest::SetString(std::size_t layer, std::size_t position,
                                    const std::u16string& text) {
    std::scoped_lock lock(ModelLock());
    StringEntry& entry = Model().strings[EntryIndex(layer, SlotAt(position))];
    entry.text = text;
    // Counts bytes with the terminator: ten characters give 11 × 2 = 22.
    entry.size = static_cast<std::uint32_t>((text.size() + 1) * sizeof(char16_t));
    Model().stringBytes += entry.size;
}

MessageAnswer ArrivedKeyboardTest::Show(const Message& message) {
    // The report counter is read while the message is shown, which lets a test place it before or
    // after the writes.
    messages_.push_back({.key = std::string(message.key),
                         .text = message.text,
                         .buttons = message.buttons,
                         .keepOnTop = message.keepOnTop,
                         .reportsWhenShown = Stat("reports")});
    return MessageAnswer::Ok;
}

MacroBlock MakeMacro(std::uint16_t id, const std::u16string& name, std::uint8_t loopCount,
                     const std::vector<MacroAction>& actions) {
    // Zeroed first, so a shorter name stays terminated and unused actions are zero. The caller
    // keeps name and actions within the fixed arrays.
    MacroBlock macro{};
    std::copy(name.begin(), name.end(), macro.name);
    macro.loopCount = loopCount;
    macro.macroId = id;
    macro.actionCount = static_cast<std::uint16_t>(actions.size());
    std::copy(actions.begin(), actions.end(), macro.actions);
    return macro;
}

}  // namespace tessarin::testing
