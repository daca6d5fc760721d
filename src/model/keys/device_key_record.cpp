/*
 * Translates between key ids and the three-byte records by which the keyboard describes keys.
 * Modifiers and mouse functions are matched against the small tables here in both directions; G
 * keys are computed from their number, and other keyboard, consumer and system records go on to
 * KeyIdFromUsage. A record that the tables here do not know gives kNoKey.
 */
#include <bit>
#include <iterator>

#include "model/keys/key_identity.h"

namespace tessarin {
namespace {

// Bits of a HID keyboard report's modifier byte, lowest first.
constexpr KeyId kModifierKeys[8] = {0x01D, 0x02A, 0x038, 0x15B, 0x11D, 0x036, 0x138, 0x15C};

struct MouseFunction {
    std::uint8_t subClass;
    std::uint8_t code;
    KeyId keyId;
};

constexpr MouseFunction kMouseFunctions[] = {
    {1, 0x01, kLeftButton}, {1, 0x02, kRightButton}, {1, 0x04, kMiddleButton},
    {5, 0x01, kWheelUp},    {5, 0xFF, kWheelDown},
};

constexpr std::uint8_t kGKeySubClass = 0xA2;

KeyId MouseKeyId(DeviceKeyRecord record) {
    for (const MouseFunction& function : kMouseFunctions) {
        if (function.subClass == record.subClass && function.code == record.code) {
            return function.keyId;
        }
    }
    return kNoKey;
}

KeyId GKeyIdFromRecord(DeviceKeyRecord record) {
    // Codes 1-18 name the G keys; anything else names none.
    if (record.subClass != kGKeySubClass || record.code < 1 || record.code > kGKeyCount) {
        return kNoKey;
    }
    // Code 1 gives 0x200 and code 18 gives 0x211, the last G key id.
    return static_cast<KeyId>(kFirstGKeyId + record.code - 1);
}

std::uint16_t UsageOf(DeviceKeyRecord record) {
    // The low byte comes first in the record: subClass 0x23 with code 0x02 is usage 0x0223.
    return static_cast<std::uint16_t>(record.subClass | (record.code << 8));
}

}  // namespace

std::optional<DeviceKeyRecord> ModifierOrMouseRecord(KeyId id) {
    for (std::size_t bit = 0; bit < std::size(kModifierKeys); ++bit) {
        if (kModifierKeys[bit] == id) {
            // The bit's place is the table index: right Shift (0x036) is entry 5, so its code is
            // 0x20.
            return DeviceKeyRecord{kClassKeyboard, 1, static_cast<std::uint8_t>(1u << bit)};
        }
    }
    for (const MouseFunction& function : kMouseFunctions) {
        if (function.keyId == id) {
            return DeviceKeyRecord{kClassMouse, function.subClass, function.code};
        }
    }
    return std::nullopt;
}

KeyId KeyIdFromModifierBit(std::uint8_t bits) {
    // The lowest set bit decides: 0x06 gives entry 1, left Shift. Zero is handled first because
    // countr_zero would return 8, one past the table.
    return bits == 0 ? kNoKey : kModifierKeys[std::countr_zero(bits)];
}

KeyId KeyIdFromDeviceRecord(DeviceKeyRecord record) {
    switch (record.deviceClass) {
        case kClassMouse:
            return MouseKeyId(record);
        case kClassKeyboard:
            // Subclass 2 carries a plain key usage; any other subclass is read as modifier bits.
            return record.subClass == 2 ? KeyIdFromUsage({UsagePage::Keyboard, record.code})
                                        : KeyIdFromModifierBit(record.code);
        case kClassConsumer:
            return KeyIdFromUsage({UsagePage::Consumer, UsageOf(record)});
        case kClassSystem:
            return KeyIdFromUsage({UsagePage::GenericDesktop, UsageOf(record)});
        case kClassGKey:
            return GKeyIdFromRecord(record);
        default:
            return kNoKey;
    }
}

}  // namespace tessarin
