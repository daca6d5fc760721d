/*
 * Puts together the sentence part that describes a key entry: the common prefix, then wording
 * chosen by the entry's type. The meaning of the entry's parameter depends on that type: a key id,
 * a macro id or a table index. Launch and text entries take their content from the separate string
 * instead. Each wording is looked up by a text name, with an English phrase passed beside it.
 */
#include "cli/key_assignment_text.h"

#include "cli/tool_text.h"
#include "common/text.h"
#include "model/keys/media_table.h"

namespace tessarin::cli {
namespace {

std::u16string Number(std::uint64_t value) {
    return Utf16FromUtf8(std::to_string(value));
}

std::u16string MacroName(const std::vector<MacroBlock>& macros, std::uint32_t parameter) {
    // Only the low 16 bits are compared: parameter 0x00020005 finds the macro with id 5.
    const auto id = static_cast<std::uint16_t>(parameter & 0xFFFF);
    for (const MacroBlock& macro : macros) {
        if (macro.macroId == id) {
            std::size_t length = 0;
            // The length is bounded as well as zero-terminated, because a name may fill all
            // kMacroNameUnits units.
            while (length < kMacroNameUnits && macro.name[length] != 0) {
                ++length;
            }
            return std::u16string(macro.name, length);
        }
    }
    // An id without a macro gives an empty name, so the text still closes its bracket.
    return {};
}

std::u16string MediaName(std::uint32_t index) {
    return index < kMediaFunctionCount ? KeyName(MediaTable()[index].keyId) : std::u16string();
}

std::u16string FunctionName(std::uint32_t index) {
    // Indexes count from 0 and text names from 1, so index 0 asks for FUNC_KEY_DESC1. Widening
    // before the addition keeps 0xFFFFFFFF from wrapping to 0.
    const std::string number = std::to_string(std::uint64_t{index} + 1);
    return TextOr("FUNC_KEY_DESC" + number, u"function " + Utf16FromUtf8(number));
}

std::u16string Assignment(const KeyAction& entry, const std::vector<MacroBlock>& macros,
                          const std::u16string& text) {
    switch (entry.type) {
        case kActionDisabled:
            return TextOr("CLI_KEY_DISABLED", u" (disabled)");
        case kActionKey:
            return TextOr("KEY_PROMPT_SINGLE", u" (key: ") +
                   KeyName(static_cast<KeyId>(entry.parameter)) + u")";
        case kActionLaunch:
            return FormatWithText(TextOr("CLI_KEY_LAUNCH", u" (program: %s)"), Quoted(text));
        case kActionMacro:
            return TextOr("KEY_PROMPT_MACRO", u" (macro: ") + MacroName(macros, entry.parameter) +
                   u")";
        case kActionStopMacro:
            return TextOr("CLI_KEY_STOP_MACRO", u" (stop the macro)");
        case kActionText:
            return FormatWithText(TextOr("CLI_KEY_TEXT", u" (text: %s)"), Quoted(text));
        case kActionMedia:
            return TextOr("KEY_PROMPT_MEDIA", u" (multimedia: ") + MediaName(entry.parameter) +
                   u")";
        case kActionFunction:
            return TextOr("KEY_PROMPT_FUNCTION", u" (function: ") + FunctionName(entry.parameter) +
                   u")";
        default:
            // An unlisted type is shown by its number.
            return u" (type " + Number(entry.type) + u")";
    }
}

}  // namespace

std::u16string KeyAssignmentText(const KeyAction& entry, const std::vector<MacroBlock>& macros,
                                 const std::u16string& text) {
    return TextOr("KEY_PROMPT_SET", u": assigned") + Assignment(entry, macros, text);
}

}  // namespace tessarin::cli
