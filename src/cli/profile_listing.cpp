/*
 * Turns a model into readable text without changing it: first the changed keys of each profile,
 * then the macros with their numbered actions. Headings and the lines for an empty result are
 * looked up with TextOr, which is also given an English text, while the wording inside macro lines
 * is fixed here. Macro names and action counts are bounded by their arrays before use, so a block
 * with an unterminated name or too large a count can still be listed.
 */
#include "cli/profile_listing.h"

#include <array>
#include <unordered_map>

#include "cli/key_assignment_text.h"
#include "cli/slot_name.h"
#include "cli/tool_text.h"
#include "common/text.h"

namespace tessarin::cli {
namespace {

// The repeat modes' own texts; they are not looked up.
constexpr std::array<std::u16string_view, 3> kRepeatModes = {
    u"Play macro once", u"Play macro repeat", u"Repeating until key down again"};

std::u16string Number(std::uint64_t value) {
    return Utf16FromUtf8(std::to_string(value));
}

std::u16string Profiles(const ModelState& model) {
    std::u16string text;
    for (std::size_t layer = 0; layer < kProfileCount; ++layer) {
        // Lines are collected before the heading, so a profile without changed keys adds nothing
        // at all.
        std::u16string lines;
        for (std::size_t slot = 0; slot < kEntriesPerLayer; ++slot) {
            const std::size_t index = EntryIndex(layer, slot);
            const KeyAction& entry = model.image->entries[index];
            if (entry.type == kActionDefault) {
                continue;
            }
            lines += u"  " + SlotDisplayName(static_cast<KeySlot>(slot)) +
                     KeyAssignmentText(entry, model.macros, model.strings[index].text) + u"\n";
        }
        if (!lines.empty()) {
            // Layers count from 0 but are shown from 1: layer 0 looks up PROFILE_1 with "Profile
            // 1" beside it.
            const std::u16string number = Number(layer + 1);
            text +=
                TextOr("PROFILE_" + Utf8FromUtf16(number), u"Profile " + number) + u"\n" + lines;
        }
    }
    return text.empty() ? TextOr("CLI_NO_CHANGED_KEYS", u"No changed keys.") + u"\n" : text;
}

std::u16string RepeatMode(std::uint16_t mode) {
    // Mode 2 gives the third text; mode 3 is out of range and prints "repeat mode 3".
    return mode < kRepeatModes.size() ? std::u16string(kRepeatModes[mode])
                                      : u"repeat mode " + Number(mode);
}

// Names of the keys in macro actions, looked up once per key for one listing: a full macro
// store holds 200,000 actions.
class ActionKeyNames {
  public:
    const std::u16string& operator()(KeyId id) {
        // try_emplace adds an empty name only for a new id, so KeyName runs once per key. The
        // returned reference survives later insertions, because unordered_map does not move its
        // elements.
        auto [at, added] = names_.try_emplace(id);
        if (added) {
            at->second = KeyName(id);
        }
        return at->second;
    }

  private:
    std::unordered_map<KeyId, std::u16string> names_;
};

std::u16string Macro(const MacroBlock& macro, ActionKeyNames& keyNames) {
    std::size_t length = 0;
    while (length < kMacroNameUnits && macro.name[length] != 0) {
        ++length;
    }
    const std::size_t count = std::min<std::size_t>(macro.actionCount, kMaxMacroActions);
    std::u16string text = u"  " + Number(macro.macroId) + u" " +
                          Quoted(std::u16string_view(macro.name, length)) + u": loop count " +
                          Number(macro.loopCount) + u", " + RepeatMode(macro.repeatMode) + u", " +
                          Number(count) + (count == 1 ? u" action\n" : u" actions\n");
    for (std::size_t i = 0; i < count; ++i) {
        const MacroAction& action = macro.actions[i];
        // Values other than 0 and 1 are printed as numbers rather than taken for a release.
        const std::u16string direction = action.release == 0 ? u"press"
                                         : action.release == 1
                                             ? u"release"
                                             : u"release flag " + Number(action.release);
        text += u"    " + Number(i + 1) + u". " + keyNames(action.keyId) + u" " + direction +
                u", " + Number(action.delay) + u" ms\n";
    }
    return text;
}

std::u16string Macros(const ModelState& model) {
    if (model.macros.empty()) {
        return TextOr("CLI_NO_MACROS", u"No macros.") + u"\n";
    }
    std::u16string text = TextOr("PROFILE_MACRO", u"Macros") + u"\n";
    // Shared by all macros of the listing, so a key used in several is looked up once.
    ActionKeyNames keyNames;
    for (const MacroBlock& macro : model.macros) {
        text += Macro(macro, keyNames);
    }
    return text;
}

}  // namespace

std::u16string ProfileListing(const ModelState& model) {
    return Profiles(model) + Macros(model);
}

}  // namespace tessarin::cli
