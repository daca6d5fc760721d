#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/profile/profile_image.h"

namespace tessarin {

// The macro ids in the order the keyboard's macro area holds them. Keys play macros by their
// place in the area, so a key table written against another order makes the keyboard's other
// profiles play the wrong macros.
struct KeyboardMacroOrder {
    enum class State {
        NeverSet,  // nothing known: no rebuild from the keyboard, no download yet
        Known,
        Dirty,  // a download failed after its writes began: the area is not known
    };
    State state = State::NeverSet;
    std::vector<std::uint16_t> ids;  // when Known
};

KeyboardMacroOrder CurrentKeyboardMacroOrder();
// The keyboard now holds these macros, in this order.
void SetKeyboardMacroOrder(std::span<const MacroBlock> macros);
void MarkKeyboardMacroOrderDirty();
// Back to NeverSet.
void ForgetKeyboardMacroOrder();

// Whether writing only one profile's key table with `macros` as the area leaves the keys of the
// other profiles playing the macros they played: yes when nothing is known, or when every macro
// the keyboard holds keeps its place (new macros after them move nothing); no when the order
// is dirty, or a macro the keyboard holds was deleted or moved.
bool OneKeyTableKeepsMacros(const KeyboardMacroOrder& order, std::span<const MacroBlock> macros);

}  // namespace tessarin
