/*
 * Turns the record a key currently has on the device into the action a profile holds for it.
 * KeyActionFromDeviceRecord finds the key's slot from its default record, then AssignmentOf picks
 * the first rule that matches the current record's class and sub-class and calls its function.
 * Those functions supply only type and parameter; the action's code comes from the slot.
 */
#include <algorithm>
#include <iterator>

#include "model/keys/g_key_table.h"
#include "model/keys/media_table.h"
#include "model/profile/profile_file.h"

namespace tessarin {
namespace {

// The defaults mean a disabled key, so a function that returns {} disables it.
struct Assignment {
    std::uint16_t type = kActionDisabled;
    std::uint32_t parameter = 0;
};

struct MouseFunction {
    std::uint8_t subClass;
    std::uint8_t code;
    KeyId keyId;
};

constexpr MouseFunction kMouseFunctions[] = {
    {.subClass = 1, .code = 1, .keyId = kLeftButton},
    {.subClass = 1, .code = 2, .keyId = kRightButton},
    {.subClass = 1, .code = 4, .keyId = kMiddleButton},
    {.subClass = 5, .code = 1, .keyId = kWheelUp},
    {.subClass = 5, .code = 0xFF, .keyId = kWheelDown},
};

// Macro parameters count from 1 and record codes from 0: code 0 plays macro 1.
Assignment PlayMacro(DeviceKeyRecord record) {
    return {.type = kActionMacro, .parameter = record.code + 1u};
}

Assignment StopMacro(DeviceKeyRecord) {
    return {.type = kActionStopMacro};
}

Assignment FunctionKey(DeviceKeyRecord record) {
    return {.type = kActionFunction, .parameter = record.code};
}

Assignment Media(DeviceKeyRecord record) {
    // The sub-class is the low byte and the code the high one: 0xB7 and 0x00 make 0x00B7, which
    // sits at media index 2.
    const auto usage = static_cast<std::uint16_t>(record.subClass | (record.code << 8));
    const auto& table = MediaTable();
    const auto found = std::find_if(table.begin(), table.end(), [usage](const MediaFunction& f) {
        return f.consumerUsage == usage;
    });
    if (found == table.end()) {
        return {};
    }
    return {.type = kActionMedia, .parameter = static_cast<std::uint32_t>(found - table.begin())};
}

Assignment Mouse(DeviceKeyRecord record) {
    const auto found = std::find_if(
        std::begin(kMouseFunctions), std::end(kMouseFunctions), [record](const MouseFunction& f) {
            return f.subClass == record.subClass && f.code == record.code;
        });
    // An unlisted mouse record stays a key action with kNoKey, whereas unknown consumer usages and
    // keyboard codes disable the key.
    return {.type = kActionKey,
            .parameter = found == std::end(kMouseFunctions) ? kNoKey : found->keyId};
}

Assignment OrdinaryKey(DeviceKeyRecord record) {
    const KeyId id = KeyIdFromUsage({.page = UsagePage::Keyboard, .usage = record.code});
    if (id == kNoKey) {
        return {};
    }
    return {.type = kActionKey, .parameter = id};
}

Assignment Modifier(DeviceKeyRecord record) {
    return {.type = kActionKey, .parameter = KeyIdFromModifierBit(record.code)};
}

constexpr int kAnySubClass = -1;

struct RecordRule {
    DeviceClass deviceClass;
    // An int, so that kAnySubClass (-1) stays distinct from each byte value; in a byte it would
    // equal sub-class 0xFF.
    int subClass;
    Assignment (*assign)(DeviceKeyRecord);
};

// Records no rule covers leave the key disabled.
constexpr RecordRule kRecordRules[] = {
    {.deviceClass = kClassSpecial, .subClass = 1, .assign = PlayMacro},
    {.deviceClass = kClassSpecial, .subClass = 2, .assign = StopMacro},
    {.deviceClass = kClassSpecial, .subClass = 5, .assign = FunctionKey},
    {.deviceClass = kClassConsumer, .subClass = kAnySubClass, .assign = Media},
    {.deviceClass = kClassMouse, .subClass = kAnySubClass, .assign = Mouse},
    {.deviceClass = kClassKeyboard, .subClass = 2, .assign = OrdinaryKey},
    {.deviceClass = kClassKeyboard, .subClass = 1, .assign = Modifier},
};

Assignment AssignmentOf(DeviceKeyRecord record) {
    const auto rule = std::find_if(
        std::begin(kRecordRules), std::end(kRecordRules), [record](const RecordRule& r) {
            return r.deviceClass == record.deviceClass &&
                   (r.subClass == kAnySubClass || r.subClass == record.subClass);
        });
    return rule == std::end(kRecordRules) ? Assignment{} : rule->assign(record);
}

}  // namespace

std::optional<DeviceKeyAssignment> KeyActionFromDeviceRecord(DeviceKeyRecord defaultRecord,
                                                             DeviceKeyRecord currentRecord) {
    // No value means there is nothing to store for this key, which differs from an assignment that
    // disables it.
    if (currentRecord == defaultRecord) {
        return std::nullopt;
    }
    const KeySlot slot = SlotFromKeyId(KeyIdFromDeviceRecord(defaultRecord));
    // A default record that names no key gives slot 0, so there is no entry to assign.
    if (slot == 0) {
        return std::nullopt;
    }
    const Assignment assignment = AssignmentOf(currentRecord);
    DeviceKeyAssignment result{.slot = slot};
    result.action.type = assignment.type;
    // Depends on the slot alone, so it is set for a disabled key as well.
    result.action.code = GKeyCodeForSlot(slot);
    result.action.parameter = assignment.parameter;
    return result;
}

}  // namespace tessarin
