/*
 * Builds the two texts that describe a key: a tooltip of limited length and an accessible name of
 * any length. Both start with the key's name and pick further words by the action's type, reading
 * the parameter as a key id, macro id, media index or function index. Fixed wording comes through
 * the lookup passed in, and macro names from the span, so nothing here reads the model or takes a
 * lock. A parameter that matches no key, macro or media entry gives an empty name, not an error.
 */
#include "editors/key_summary/key_summary_text.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "model/keys/media_table.h"

namespace tessarin {
namespace {

std::u16string Prefix(SummaryKey key) {
    // A G number takes precedence over the key id: 3 gives "G3" whatever keyId holds.
    if (key.gNumber > 0) {
        const std::string number = std::to_string(key.gNumber);
        return u"G" + std::u16string(number.begin(), number.end());
    }
    return KeyName(key.keyId);
}

std::u16string MacroName(std::span<const MacroBlock> macros, std::uint32_t parameter) {
    // Only the low half counts, so 0x00020005 looks for macro 5. The first block with the id wins,
    // and no match gives an empty name.
    const auto id = static_cast<std::uint16_t>(parameter & 0xFFFF);
    const auto found = std::ranges::find(macros, id, &MacroBlock::macroId);
    if (found == macros.end()) {
        return {};
    }
    // A name that fills its field without a terminator ends with the field.
    const char16_t* name = found->name;
    const char16_t* end = std::find(name, name + kMacroNameUnits, u'\0');
    return {name, end};
}

// A parameter beyond 16 bits names no key.
std::u16string AssignedKeyName(std::uint32_t parameter) {
    return parameter <= 0xFFFF ? KeyName(static_cast<KeyId>(parameter)) : std::u16string();
}

std::u16string MediaName(std::uint32_t index) {
    return index < MediaTable().size() ? KeyName(MediaTable()[index].keyId) : std::u16string();
}

std::u16string FunctionText(std::uint32_t parameter, const SummaryTextLookup& text) {
    // The texts are numbered from 1, so parameter 0 reads FUNC_KEY_DESC1. Widening before the
    // addition keeps 0xFFFFFFFF from wrapping round to 0.
    return text("FUNC_KEY_DESC" + std::to_string(static_cast<std::uint64_t>(parameter) + 1));
}

// What follows the assigned text for the types that name something.
std::u16string Detail(const KeyAction& action, std::span<const MacroBlock> macros,
                      const SummaryTextLookup& text) {
    // The closing bracket is added here, so each prompt text has to bring the opening one. It is
    // added even when the name between them is empty.
    switch (action.type) {
        case kActionKey:
            return text("KEY_PROMPT_SINGLE") + AssignedKeyName(action.parameter) + u")";
        case kActionMacro:
            return text("KEY_PROMPT_MACRO") + MacroName(macros, action.parameter) + u")";
        case kActionMedia:
            return text("KEY_PROMPT_MEDIA") + MediaName(action.parameter) + u")";
        case kActionFunction:
            return text("KEY_PROMPT_FUNCTION") + FunctionText(action.parameter, text) + u")";
        default:
            return {};
    }
}

// What a key of each type does, as its accessible name tells it after the key's name; the
// texts with a placeholder take the name of what the key sends, plays or runs.
struct DoesText {
    std::uint16_t type;
    std::string_view key;
};

// Searched by type in KeyAccessibleName. A new type that names something needs a row here and a
// case in DoesWhat, or its placeholder is filled with empty text.
constexpr std::array<DoesText, 9> kDoesTexts = {{
    {kActionDefault, "ACC_KEY_DEFAULT"},
    {kActionDisabled, "ACC_KEY_DISABLED"},
    {kActionKey, "ACC_KEY_SENDS"},
    {kActionLaunch, "ACC_KEY_LAUNCH"},
    {kActionMacro, "ACC_KEY_MACRO"},
    {kActionStopMacro, "ACC_KEY_STOP_MACRO"},
    {kActionText, "ACC_KEY_TEXT"},
    {kActionMedia, "ACC_KEY_MEDIA"},
    {kActionFunction, "ACC_KEY_FUNCTION"},
}};

// The name of what the key sends, plays or runs; empty for the types that name nothing.
std::u16string DoesWhat(const KeyAction& action, std::span<const MacroBlock> macros,
                        const SummaryTextLookup& text) {
    switch (action.type) {
        case kActionKey:
            return AssignedKeyName(action.parameter);
        case kActionMacro:
            return MacroName(macros, action.parameter);
        case kActionMedia:
            return MediaName(action.parameter);
        case kActionFunction:
            return FunctionText(action.parameter, text);
        default:
            return {};
    }
}

std::u16string AccessiblePrefix(SummaryKey key, const SummaryTextLookup& text) {
    // Only the accessible name tells the bank; the tooltip uses Prefix alone and reads the same
    // for both banks.
    if (key.gNumber > 0) {
        return Prefix(key) + text(key.bank == GKeyBank::B ? "ACC_G_BANK_B" : "ACC_G_BANK_A");
    }
    return Prefix(key);
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace

std::u16string KeySummaryText(SummaryKey key, const KeyAction& action,
                              std::span<const MacroBlock> macros, const SummaryTextLookup& text) {
    std::u16string summary = Prefix(key);
    if (ShowsAssigned(action)) {
        summary += text("KEY_PROMPT_SET");
        summary += Detail(action, macros, text);
    }
    if (summary.size() > kSummaryUnits) {
        // The last unit kept is at index 258. If that is the first half of a surrogate pair, its
        // second half at 259 would be lost, so the text is cut to 258 units instead.
        std::size_t cut = kSummaryUnits;
        if (IsHighSurrogate(summary[cut - 1])) {
            --cut;
        }
        summary.resize(cut);
    }
    return summary;
}

std::u16string KeyAccessibleName(SummaryKey key, const KeyAction& action,
                                 std::span<const MacroBlock> macros,
                                 const SummaryTextLookup& text) {
    const std::u16string prefix = AccessiblePrefix(key, text);
    const auto does = std::ranges::find(kDoesTexts, action.type, &DoesText::type);
    // A type without a row still gets a name, with the general assigned text in place of a
    // description.
    if (does == kDoesTexts.end()) {
        return prefix + text("KEY_PROMPT_SET");
    }
    // Covers both a macro id found in no block and a macro whose name is empty, since MacroName
    // returns the same for the two. Without this test the sentence would have a gap where the name
    // belongs.
    if (action.type == kActionMacro && MacroName(macros, action.parameter).empty()) {
        return prefix + text("ACC_KEY_MACRO_MISSING");
    }
    return prefix + FormatWithText(text(does->key), DoesWhat(action, macros, text));
}

}  // namespace tessarin
