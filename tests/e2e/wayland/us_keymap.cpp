/*
 * Compiles a fixed us keymap with xkbcommon, finds the key that gives a named symbol, and tracks
 * the modifiers that follow from presses and releases. Create has to succeed first, since the
 * lookups use its keymap and the updates its state. Callers deal in Linux input codes, and
 * kXkbOffset is added or taken off in here. Update changes the state that Depressed, Latched,
 * Locked and Group then read.
 */
#include "us_keymap.h"

#include <array>
#include <cstdlib>

namespace tessarin::wayland_input {
namespace {

// X key codes are the Linux input codes plus 8.
constexpr uint32_t kXkbOffset = 8;

struct Alias {
    std::string_view name;
    const char* symbol;
};
constexpr std::array kAliases = {Alias{"ctrl", "Control_L"}, Alias{"alt", "Alt_L"},
                                 Alias{"shift", "Shift_L"}, Alias{"super", "Super_L"}};

xkb_keysym_t SymbolNamed(std::string_view name) {
    for (const Alias& alias : kAliases) {
        if (alias.name == name) {
            return xkb_keysym_from_name(alias.symbol, XKB_KEYSYM_NO_FLAGS);
        }
    }
    const std::string text(name);
    // The exact spelling goes first because "b" and "B" are different symbols; ignoring case only
    // helps names such as "return".
    const xkb_keysym_t exact = xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_NO_FLAGS);
    return exact != XKB_KEY_NoSymbol
               ? exact
               : xkb_keysym_from_name(text.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
}

}  // namespace

UsKeymap::~UsKeymap() {
    // The unref calls accept null, so a Create that stopped halfway needs no special case.
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

bool UsKeymap::Create(std::string& reason) {
    // The flag keeps the XKB_DEFAULT_* environment variables from changing the keymap.
    context_ = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (context_ == nullptr) {
        reason = "xkbcommon has no context";
        return false;
    }
    const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    keymap_ = xkb_keymap_new_from_names(context_, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap_ == nullptr) {
        reason = "the us keymap does not compile (is xkb-data installed?)";
        return false;
    }
    // xkbcommon hands over a malloc'ed string, so it is copied into text_ and then freed.
    char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
    text_ = text;
    free(text);
    state_ = xkb_state_new(keymap_);
    return state_ != nullptr;
}

std::optional<KeymapKey> UsKeymap::Find(std::string_view name) const {
    const xkb_keysym_t wanted = SymbolNamed(name);
    if (wanted == XKB_KEY_NoSymbol) {
        return std::nullopt;
    }
    // The unshifted level of every key first: "1" is the digit key's, not a keypad's.
    for (xkb_level_index_t level = 0; level < 2; ++level) {
        const xkb_keycode_t last = xkb_keymap_max_keycode(keymap_);
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap_); code <= last; ++code) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap_, code, 0, level, &symbols);
            for (int i = 0; i < count; ++i) {
                // For "B" no key matches on level 0; level 1 matches X code 56, which returns
                // Linux code 48 with shifted true. The code check keeps the subtraction from
                // wrapping below zero.
                if (symbols[i] == wanted && code >= kXkbOffset) {
                    return KeymapKey{code - kXkbOffset, level == 1};
                }
            }
        }
    }
    return std::nullopt;
}

bool UsKeymap::Update(uint32_t linuxCode, bool pressed) {
    const xkb_state_component changed =
        xkb_state_update_key(state_, linuxCode + kXkbOffset, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    // A plain letter changes neither component and gives false, while pressing Shift gives true. A
    // layout change counts as well, because Group is sent along with the modifiers.
    return (changed & (XKB_STATE_MODS_EFFECTIVE | XKB_STATE_LAYOUT_EFFECTIVE)) != 0;
}

uint32_t UsKeymap::Depressed() const {
    return xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED);
}
uint32_t UsKeymap::Latched() const {
    return xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED);
}
uint32_t UsKeymap::Locked() const {
    return xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED);
}
uint32_t UsKeymap::Group() const {
    return xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE);
}

}  // namespace tessarin::wayland_input
