#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <xkbcommon/xkbcommon.h>

namespace tessarin::wayland_input {

// A key of the keymap: its Linux input code and whether Shift gives the asked symbol.
struct KeymapKey {
    uint32_t linuxCode = 0;
    bool shifted = false;
};

// The standard us keymap (rules evdev, model pc105), as xkbcommon compiles it, with the state a
// keyboard with that keymap is in.
class UsKeymap {
  public:
    UsKeymap() = default;
    UsKeymap(const UsKeymap&) = delete;
    UsKeymap& operator=(const UsKeymap&) = delete;
    ~UsKeymap();

    bool Create(std::string& reason);
    // The keymap in the text format of XKB, as compositors take it.
    const std::string& Text() const { return text_; }
    // The key giving the symbol named NAME ("b", "B", "Return", "Super_L", "Print"; ctrl, alt,
    // shift and super stand for the left modifier keys), or nothing.
    std::optional<KeymapKey> Find(std::string_view name) const;
    // Updates the state with a press or release; true when the modifiers changed.
    bool Update(uint32_t linuxCode, bool pressed);
    uint32_t Depressed() const;
    uint32_t Latched() const;
    uint32_t Locked() const;
    uint32_t Group() const;

  private:
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    std::string text_;
};

}  // namespace tessarin::wayland_input
