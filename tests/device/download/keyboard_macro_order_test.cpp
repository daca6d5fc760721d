/*
 * Checks OneKeyTableKeepsMacros against a table of cases, each pairing the recorded macro order
 * with the ids now in the model. With a Known order the expected answer is true only if the held
 * ids still open the model's list unchanged. NeverSet expects true and Dirty expects false.
 */
#include "device/download/keyboard_macro_order.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessarin {
namespace {

using State = KeyboardMacroOrder::State;

std::vector<MacroBlock> MacrosWithIds(const std::vector<std::uint16_t>& ids) {
    std::vector<MacroBlock> macros(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Only the ids are filled in, so cases differ by ids and their order alone.
        macros[i].macroId = ids[i];
    }
    return macros;
}

TEST(KeyboardMacroOrder, OneKeyTableOnlyWhileNoMacroTheKeyboardHoldsMoves) {
    struct Case {
        const char* name;
        KeyboardMacroOrder order;
        std::vector<std::uint16_t> model;
        bool oneTable;
    };
    // Held {3, 7} against {1, 3, 7} moves id 3 from index 0 to 1, so false; ids appended after {3,
    // 7, 9} move none.
    const Case cases[] = {
        {"never set", {State::NeverSet, {}}, {9, 3}, true},
        {"unchanged", {State::Known, {3, 7, 9}}, {3, 7, 9}, true},
        {"new macros after the held ones", {State::Known, {3, 7, 9}}, {3, 7, 9, 1, 2}, true},
        {"the keyboard held none", {State::Known, {}}, {1}, true},
        {"the last one deleted", {State::Known, {3, 7, 9}}, {3, 7}, false},
        {"one in the middle deleted", {State::Known, {3, 7, 9}}, {3, 9}, false},
        {"all deleted", {State::Known, {3}}, {}, false},
        {"two swapped", {State::Known, {3, 7, 9}}, {3, 9, 7}, false},
        {"a new one before the held ones", {State::Known, {3, 7}}, {1, 3, 7}, false},
        {"a failed download", {State::Dirty, {}}, {3, 7, 9}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OneKeyTableKeepsMacros(c.order, MacrosWithIds(c.model)), c.oneTable) << c.name;
    }
}

}  // namespace
}  // namespace tessarin
