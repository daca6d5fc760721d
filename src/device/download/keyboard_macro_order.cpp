/*
 * Holds one process-wide macro order behind a mutex and judges from a copy of it whether a single
 * key table can be written alone. Each setter replaces the state and the ids together, so a reader
 * never gets the state of one download with the ids of another. The judgement works on the
 * caller's copy and takes no lock.
 */
#include "device/download/keyboard_macro_order.h"

#include <mutex>
#include <utility>

namespace tessarin {
namespace {

struct GuardedOrder {
    std::mutex lock;  // held only to copy the order in or out
    KeyboardMacroOrder order;
};

GuardedOrder& GuardedMacroOrder() {
    // Never deleted, so a thread still running while the program's statics are destroyed can use
    // the lock and the order.
    static GuardedOrder* guarded = new GuardedOrder();
    return *guarded;
}

void ReplaceMacroOrder(KeyboardMacroOrder order) {
    GuardedOrder& guarded = GuardedMacroOrder();
    std::scoped_lock lock(guarded.lock);
    guarded.order = std::move(order);
}

}  // namespace

KeyboardMacroOrder CurrentKeyboardMacroOrder() {
    GuardedOrder& guarded = GuardedMacroOrder();
    std::scoped_lock lock(guarded.lock);
    return guarded.order;
}

void SetKeyboardMacroOrder(std::span<const MacroBlock> macros) {
    KeyboardMacroOrder order{.state = KeyboardMacroOrder::State::Known, .ids = {}};
    order.ids.reserve(macros.size());
    for (const MacroBlock& macro : macros) {
        order.ids.push_back(macro.macroId);
    }
    ReplaceMacroOrder(std::move(order));
}

void MarkKeyboardMacroOrderDirty() {
    ReplaceMacroOrder({.state = KeyboardMacroOrder::State::Dirty, .ids = {}});
}

void ForgetKeyboardMacroOrder() {
    ReplaceMacroOrder({});
}

bool OneKeyTableKeepsMacros(const KeyboardMacroOrder& order, std::span<const MacroBlock> macros) {
    switch (order.state) {
        case KeyboardMacroOrder::State::NeverSet:
            return true;
        case KeyboardMacroOrder::State::Dirty:
            return false;
        case KeyboardMacroOrder::State::Known:
            break;
    }
    // A shorter list has lost a macro; returning here also keeps macros[i] in range below.
    if (order.ids.size() > macros.size()) {
        return false;
    }
    // Held ids 5, 7 against new ids 5, 7, 9 give true; against 7, 5 the first place already
    // differs and gives false.
    for (std::size_t i = 0; i < order.ids.size(); ++i) {
        if (macros[i].macroId != order.ids[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace tessarin
