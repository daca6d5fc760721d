#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tessarin {

// A key travels through the system as its key id: the scan code (0x000-0x07F), 0x100 + scan
// code for extended keys and key-less functions (0x100-0x17F), or a G key (0x200-0x211).
using KeyId = std::uint16_t;
// Index of a key inside one layer of the profile image's key table (0-511).
using KeySlot = std::uint16_t;
// Place of a key in the editors' key choice list; bit 15 set: described but not offered.
using ListPosition = std::uint16_t;
// How the keyboard itself names a key (a HID keyboard usage, or one of the codes below).
using DeviceKeyCode = std::uint8_t;

inline constexpr KeyId kNoKey = 0;
inline constexpr KeyId kFirstGKeyId = 0x200;
inline constexpr KeyId kLastGKeyId = 0x211;
inline constexpr KeySlot kFirstGKeySlot = 256;
inline constexpr std::size_t kSlotCount = 512;  // slots of one layer of the profile image
inline constexpr std::size_t kGKeyCount = 18;
inline constexpr std::size_t kDescribedSlotCount = 256;
inline constexpr std::size_t kOfferedKeyCount = 111;
inline constexpr ListPosition kNotOffered = 0x8000;
inline constexpr ListPosition kEmptyListRow = 0xFFFF;

// Key-less functions that share the extended range.
inline constexpr KeyId kWheelUp = 0x161;
inline constexpr KeyId kWheelDown = 0x162;
inline constexpr KeyId kLeftButton = 0x171;
inline constexpr KeyId kRightButton = 0x172;
inline constexpr KeyId kMiddleButton = 0x173;

// Usage pages where a key crosses into the keyboard's descriptions.
enum class UsagePage : std::uint16_t {
    None = 0,
    GenericDesktop = 1,  // system functions 0x81-0x83
    Mouse = 2,           // device key codes 0xF1-0xF8
    Keyboard = 7,
    Consumer = 12,
};

struct UsagePair {
    UsagePage page = UsagePage::None;
    std::uint16_t usage = 0;
    friend bool operator==(const UsagePair&, const UsagePair&) = default;
};

// Three bytes by which the keyboard describes what a key does.
struct DeviceKeyRecord {
    std::uint8_t deviceClass = 0;
    std::uint8_t subClass = 0;
    std::uint8_t code = 0;
    friend bool operator==(const DeviceKeyRecord&, const DeviceKeyRecord&) = default;
};
static_assert(sizeof(DeviceKeyRecord) == 3);

enum DeviceClass : std::uint8_t {
    kClassNone = 0,
    kClassMouse = 1,
    kClassKeyboard = 2,
    kClassConsumer = 3,
    kClassSystem = 4,
    kClassSpecial = 5,
    kClassGKey = 6,
};

KeySlot SlotFromKeyId(KeyId id);
KeyId KeyIdFromSlot(KeySlot slot);
ListPosition ListPositionFromKeyId(KeyId id);
KeyId KeyIdFromListPosition(ListPosition position);
UsagePair UsageFromKeyId(KeyId id);
KeyId KeyIdFromUsage(UsagePair usage);
KeyId KeyIdFromVk(std::uint8_t virtualKey);
// keystrokeFlags: scan code in bits 16-23, extended flag in bit 24.
KeyId KeyIdFromKeyMessage(std::uint32_t virtualKey, std::uint32_t keystrokeFlags);
KeyId KeyIdFromModifierBit(std::uint8_t bits);
KeyId KeyIdFromDeviceRecord(DeviceKeyRecord record);
// How the keyboard names a modifier key (its modifier bit) or a mouse function; nothing for
// any other key.
std::optional<DeviceKeyRecord> ModifierOrMouseRecord(KeyId id);
bool IsMediaKey(KeyId id);
bool IsSingleEventKey(KeyId id);
// 0 when no key button has that control id.
std::uint8_t LedIndexFromControl(int controlId);

// Display names, looked up in the current language.
std::u16string ListPositionName(ListPosition position);
// Writes the name into buffer (capacity in UTF-16 units, terminator included); always ends
// with a zero inside the capacity. A capacity of 0 writes nothing.
void KeyName(KeyId id, char16_t* buffer, std::size_t capacity);
std::u16string KeyName(KeyId id);

}  // namespace tessarin
