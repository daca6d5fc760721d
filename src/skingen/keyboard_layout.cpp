/*
 * Turns the key tables into placed controls in window pixels and lists the program's key buttons
 * that the tables lack. KeyboardControls walks each row with a running position in quarter keys,
 * which the small helpers convert to pixels. Skin keys come from KeyButtonSkinKey.
 */
#include "skingen/keyboard_layout.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/keys/key_button_table.h"
#include "model/keys/key_identity.h"
#include "skingen/keyboard_rows.h"
#include "skingen/main_frame.h"

namespace tessarin::skingen {
namespace {

// Indexed by the value of Block, so the order must match that enum.
constexpr std::array<int, 3> kBlockX = {kMainBlockX, kNavigationBlockX, kKeypadBlockX};

// The function row has its own height; row 1 starts at kFirstKeyRowY and row 5 lies four pitches
// below it.
int RowY(int row) {
    return row == 0 ? kFunctionRowY : kFirstKeyRowY + (row - 1) * kKeyPitch;
}

int Quarters(int quarters) {
    return quarters * kKeyPitch / 4;
}

// One pixel off each side leaves two between neighbouring buttons.
Box ButtonBox(int cellX, int cellY, int cellW, int cellH) {
    return {cellX + 1, cellY + 1, cellW - 2, cellH - 2};
}

}  // namespace

std::string KeyButtonSkinKey(std::uint16_t keyId) {
    if (keyId == kFnKey) {
        return "KEY_FN";
    }
    // Three digits are a minimum; even eight would fit with "KEY_" and the terminator, 13
    // characters in all.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "KEY_%03X", unsigned{SlotFromKeyId(keyId)});
    return text.data();
}

ControlList KeyboardControls() {
    ControlList controls;
    for (int n = 1; n <= 9; ++n) {
        const Look look = n <= kUsableGKeys ? Look::KeyCap : Look::KeyCapDisabled;
        controls.push_back({"FUNC_G" + std::to_string(n),
                            ButtonBox(kGColumnX, kGFirstY + (n - 1) * kGPitch, kKeyPitch, kGPitch),
                            look, Glyph::None, "G" + std::to_string(n)});
    }
    for (const KeyRow& row : kKeyboardRows) {
        int quarter = 0;
        for (const KeyCapEntry& key : row.keys) {
            quarter += key.gapBefore;
            const int x = kBlockX[static_cast<std::size_t>(row.block)] + Quarters(quarter);
            // Taken as a difference of edges so that rounding leaves no gap or overlap: with a
            // pitch of 42, quarters 5 to 10 run from 52 to 105, a width of 53, while Quarters(5)
            // alone gives 52.
            const int width = Quarters(quarter + key.width) - Quarters(quarter);
            const Look look = key.glyph == Glyph::None ? Look::KeyCap : Look::MediaKey;
            controls.push_back({KeyButtonSkinKey(key.id),
                                ButtonBox(x, RowY(row.row), width, Quarters(key.height)), look,
                                key.glyph, std::string(key.legend)});
            quarter += key.width;
        }
    }
    return controls;
}

// Compares raw key ids, not slots, and keeps the order of the button table.
std::vector<std::uint16_t> UnplacedKeyButtons() {
    std::vector<std::uint16_t> missing;
    for (const KeyButton& button : KeyButtonTable()) {
        const bool placed = std::any_of(kKeyboardRows.begin(), kKeyboardRows.end(), [&](auto& row) {
            return std::any_of(row.keys.begin(), row.keys.end(),
                               [&](const KeyCapEntry& key) { return key.id == button.keyId; });
        });
        if (!placed) {
            missing.push_back(button.keyId);
        }
    }
    return missing;
}

}  // namespace tessarin::skingen
