#include "device/download/key_table_encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/keys/media_table.h"

namespace tessarin {
namespace {

constexpr DeviceKeyRecord kNoFunction{kClassNone, 0x00, 0x00};
constexpr std::uint8_t kSubClassPlayMacro = 0x01;
constexpr std::uint8_t kSubClassStopMacro = 0x02;
constexpr std::uint8_t kSubClassFunctionKey = 0x05;
constexpr std::uint8_t kSubClassKeyboardUsage = 0x02;

struct PositionContext {
    DeviceKeyRecord defaultRecord;
    const KeyAction& entry;
    std::span<const MacroBlock> macros;
};

using PositionEncoder = DeviceKeyRecord (*)(const PositionContext&);

DeviceKeyRecord KeepDefault(const PositionContext& context) {
    return context.defaultRecord;
}

DeviceKeyRecord NoFunction(const PositionContext&) {
    return kNoFunction;
}

DeviceKeyRecord AssignedKey(const PositionContext& context) {
    // A parameter beyond 16 bits names no key.
    std::uint32_t parameter = context.entry.parameter;
    if (parameter > 0xFFFF) {
        return {kClassKeyboard, kSubClassKeyboardUsage, 0};
    }
    auto id = static_cast<KeyId>(parameter);
    if (auto record = ModifierOrMouseRecord(id)) {
        return *record;
    }
    UsagePair usage = UsageFromKeyId(id);
    std::uint8_t code =
        usage.page == UsagePage::Keyboard ? static_cast<std::uint8_t>(usage.usage) : 0;
    return {kClassKeyboard, kSubClassKeyboardUsage, code};
}

// The keyboard names a macro by its place in the macro area, the place in the macro list; one
// that is gone, or beyond what a code byte can name, becomes the first.
DeviceKeyRecord PlayMacro(const PositionContext& context) {
    auto id = static_cast<std::uint16_t>(context.entry.parameter & 0xFFFF);
    auto macro = std::ranges::find(context.macros, id, &MacroBlock::macroId);
    auto position = static_cast<std::size_t>(macro - context.macros.begin());
    bool found = macro != context.macros.end() && position <= 0xFF;
    std::uint8_t code = found ? static_cast<std::uint8_t>(position) : 0;
    return {kClassSpecial, kSubClassPlayMacro, code};
}

DeviceKeyRecord StopMacro(const PositionContext&) {
    return {kClassSpecial, kSubClassStopMacro, 0x00};
}

// A media index outside the table keeps the key's default.
DeviceKeyRecord MultimediaFunction(const PositionContext& context) {
    std::uint32_t index = context.entry.parameter;
    if (index >= MediaTable().size()) {
        return context.defaultRecord;
    }
    std::uint16_t usage = MediaTable()[index].consumerUsage;
    return {kClassConsumer, static_cast<std::uint8_t>(usage),
            static_cast<std::uint8_t>(usage >> 8)};
}

DeviceKeyRecord FunctionKey(const PositionContext& context) {
    return {kClassSpecial, kSubClassFunctionKey,
            static_cast<std::uint8_t>(context.entry.parameter)};
}

// By KeyAction type. Program launches are kept as the key's default and text blocks as no
// function: the keyboard cannot hold either.
constexpr std::array<PositionEncoder, 9> kPositionEncoders{
    KeepDefault,         // kActionDefault
    NoFunction,          // kActionDisabled
    AssignedKey,         // kActionKey
    KeepDefault,         // kActionLaunch
    PlayMacro,           // kActionMacro
    StopMacro,           // kActionStopMacro
    NoFunction,          // kActionText
    MultimediaFunction,  // kActionMedia
    FunctionKey,         // kActionFunction
};

}  // namespace

DeviceKeyRecord EncodeKeyPosition(DeviceKeyRecord defaultRecord, const ProfileImage& image,
                                  std::size_t layer, std::span<const MacroBlock> macros) {
    if (layer >= kProfileCount) {
        return defaultRecord;
    }
    KeyId key = KeyIdFromDeviceRecord(defaultRecord);
    KeySlot slot = SlotFromKeyId(key);
    if (key == kNoKey || slot >= kEntriesPerLayer) {
        return defaultRecord;
    }
    const KeyAction& entry = image.entries[EntryIndex(layer, slot)];
    // Types no version of the image defines keep the key's default.
    if (entry.type >= kPositionEncoders.size()) {
        return defaultRecord;
    }
    return kPositionEncoders[entry.type]({defaultRecord, entry, macros});
}

DeviceKeyTable EncodeKeyTable(const DeviceKeyTable& defaults, const ProfileImage& image,
                              std::size_t layer, std::span<const MacroBlock> macros) {
    DeviceKeyTable table{};
    for (std::size_t k = 0; k < table.size(); ++k) {
        table[k] = EncodeKeyPosition(defaults[k], image, layer, macros);
    }
    return table;
}

}  // namespace tessarin
