#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessarin::testing {

// Profile files built byte by byte in the test, laid out as the system writes them: strings
// packed in entry order from offset 0, header fields and checksum as the format says.
class ProfileFileBytes {
  public:
    ProfileFileBytes();  // the default image: settings constants, layer 0's G key codes

    void SetHeaderReserved(std::uint32_t first, std::uint32_t second, std::uint16_t third);
    void SetSettingsByte(std::size_t offset, std::uint8_t value);
    void SetEntry(std::size_t layer, std::size_t slot, std::uint16_t type, std::uint16_t code,
                  std::uint32_t parameter, std::uint32_t reserved0 = 0,
                  std::uint32_t reserved1 = 0);
    // A launch or text entry with its string; strings must be added in entry order.
    void SetStringEntry(std::size_t layer, std::size_t slot, std::uint16_t type,
                        const std::u16string& text);
    // Zero bytes after the strings, as left by strings of entries that are no longer launch
    // or text entries.
    void SetPoolTail(std::size_t bytes) { poolTail_ = bytes; }

    struct Action {
        std::uint32_t delay;
        std::uint16_t keyId;
        std::uint16_t release;
    };
    struct Macro {
        std::u16string name;
        std::u16string afterName;  // units written after the name's terminator
        std::uint8_t loopCount = 1;
        std::uint8_t reserved0 = 0;
        std::uint16_t newFlag = 0;
        std::uint16_t repeatMode = 0;
        std::uint16_t macroId = 1;
        std::uint16_t reserved1 = 0;
        std::vector<Action> actions;
        std::vector<std::pair<std::size_t, Action>> staleSlots;  // slots past the count
    };
    void AddMacro(const Macro& macro);

    std::vector<std::uint8_t> Build() const;

  private:
    std::vector<std::uint8_t> image_;
    std::vector<std::vector<std::uint8_t>> macros_;
    std::vector<std::uint8_t> pool_;
    std::size_t poolTail_ = 0;
};

// The rich file of the tests: every assignment type, strings in layers 0-2, reserved fields
// and settings block changed, macros with stale bytes after their names and actions.
ProfileFileBytes RichProfile();

}  // namespace tessarin::testing
