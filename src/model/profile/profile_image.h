#pragma once

#include <cstddef>
#include <cstdint>

#include "common/byte_order.h"

namespace tessarin {

// Layout of the profile image and of profile files. Values stored in files are only ever
// appended to, never renumbered.

inline constexpr std::uint16_t kImageMagic = 0x4446;
inline constexpr std::uint16_t kImageVersion = 3;
inline constexpr std::uint16_t kImageSubVersion = 1;
inline constexpr std::size_t kLayerCount = 4;
inline constexpr std::size_t kEntriesPerLayer = 512;
inline constexpr std::size_t kEntryCount = kLayerCount * kEntriesPerLayer;
inline constexpr std::size_t kProfileCount = 3;  // layers 0-2 hold the keyboard's profiles
inline constexpr std::size_t kMaxMacros = 100;
inline constexpr std::size_t kMaxMacroActions = 2000;
inline constexpr std::size_t kMacroNameUnits = 250;  // terminator included

enum KeyActionType : std::uint16_t {
    kActionDefault = 0,
    kActionDisabled = 1,
    kActionKey = 2,  // parameter: key id (mouse functions included)
    kActionLaunch = 3,
    kActionMacro = 4,  // parameter: macro id
    kActionStopMacro = 5,
    kActionText = 6,
    kActionMedia = 7,     // parameter: media index 0-17
    kActionFunction = 8,  // parameter: function key index 0-10
};

enum MacroRepeatMode : std::uint16_t {
    kPlayOnce = 0,
    kPlayRepeat = 1,
    kRepeatUntilKeyDown = 2,
};

struct ImageHeader {
    std::uint16_t magic;
    std::uint16_t headerSize;
    std::uint16_t version;
    std::uint16_t subVersion;
    std::uint32_t totalSize;
    std::uint16_t entryCount;
    std::uint16_t macroCount;
    std::uint32_t stringPoolSize;
    std::uint32_t reserved0;
    std::uint32_t reserved1;
    std::uint16_t reserved2;
    std::uint8_t flag;
    std::uint8_t checksum;  // sum of bytes 0-30 modulo 256
};
static_assert(sizeof(ImageHeader) == 32);

struct KeyAction {
    std::uint16_t type;
    std::uint16_t code;  // G key code on G key slots, or a macro's loop count for type 4
    std::uint32_t parameter;
    std::uint32_t reserved0;  // carried unchanged from loaded files
    std::uint32_t reserved1;
};
static_assert(sizeof(KeyAction) == 16);

struct MacroAction {
    std::uint32_t delay;  // ms to wait after this action
    std::uint16_t keyId;
    std::uint16_t release;  // 0 press, 1 release
};
static_assert(sizeof(MacroAction) == 8);

struct MacroBlock {
    char16_t name[kMacroNameUnits];
    std::uint8_t loopCount;
    std::uint8_t reserved0;
    std::uint16_t newFlag;
    std::uint16_t repeatMode;
    std::uint16_t macroId;
    std::uint16_t actionCount;
    std::uint16_t reserved1;
    MacroAction actions[kMaxMacroActions];
};
static_assert(sizeof(MacroBlock) == 16512);
static_assert(offsetof(MacroBlock, loopCount) == 500);
static_assert(offsetof(MacroBlock, actions) == 512);

struct ProfileImage {
    ImageHeader header;
    std::uint8_t settingsBlock[32];
    KeyAction entries[kEntryCount];  // index = layer * 512 + slot
};
static_assert(sizeof(ProfileImage) == 32832);
static_assert(offsetof(ProfileImage, entries) == 64);

inline constexpr std::size_t kProfileImageSize = sizeof(ProfileImage);
inline constexpr std::size_t kMacroBlockSize = sizeof(MacroBlock);

// Launch and text entries keep a string: in the string table in memory, in the pool in files.
inline constexpr bool CarriesString(const KeyAction& entry) {
    return entry.type == kActionLaunch || entry.type == kActionText;
}

inline constexpr std::size_t EntryIndex(std::size_t layer, std::size_t slot) {
    return layer * kEntriesPerLayer + slot;
}

}  // namespace tessarin
