#pragma once

#include <cstdint>

namespace tessarin {

// The keyboard's profiles, 0 to 2.
inline constexpr int kKeyboardProfileCount = 3;

// Command numbers of the keyboard's report protocol.
enum class DeviceCommand : std::uint8_t {
    BeginSession = 1,
    EndSession = 2,
    ReadDeviceStatus = 3,
    WriteDeviceStatus = 4,
    ReadSettingsBlock = 5,
    WriteSettingsBlock = 6,
    ReadKeyTable = 7,
    WriteKeyTable = 8,
    ReadMacroArea = 9,
    WriteMacroArea = 10,
    ReadDefaultKeyTable = 15,
    ReadKeyColours = 16,
    WriteKeyColours = 17,
};

constexpr std::uint8_t CommandByte(DeviceCommand command) {
    return static_cast<std::uint8_t>(command);
}

}  // namespace tessarin
