/*
 * Pairs the language keys of the comparison messages with their English wording and declares the
 * function that fills them. Values are matched to placeholders by position alone, so a translation
 * has to keep their order.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "cli/device_texts.h"

namespace tessarin::cli {

// The texts of `verify`. Placeholders are filled in order by FillIn.
inline constexpr ToolText kTextVerifyKey{"CLI_VERIFY_KEY",
                                         u"%s, %s: the file says%s, the keyboard holds%s."};
// Starts with a space because kTextVerifyKey has none before the placeholder this text goes into.
inline constexpr ToolText kTextVerifyKeyDefault{"CLI_VERIFY_KEY_DEFAULT",
                                                u" (its default function)"};
inline constexpr ToolText kTextVerifyMacroOnlyInFile{
    "CLI_VERIFY_MACRO_ONLY_FILE", u"Macro %s: in the file, not in the keyboard."};
inline constexpr ToolText kTextVerifyMacroOnlyInKeyboard{
    "CLI_VERIFY_MACRO_ONLY_KEYBOARD", u"Macro %s: in the keyboard, not in the file."};
// The file's name for the macro comes first, the keyboard's second.
inline constexpr ToolText kTextVerifyMacroName{"CLI_VERIFY_MACRO_NAME",
                                               u"Macro %s: the keyboard holds it named %s."};
inline constexpr ToolText kTextVerifyMacroLoops{
    "CLI_VERIFY_MACRO_LOOPS", u"Macro %s: the file says loop count %s, the keyboard holds %s."};
inline constexpr ToolText kTextVerifyMacroActions{
    "CLI_VERIFY_MACRO_ACTIONS", u"Macro %s: the file says %s actions, the keyboard holds %s."};
// The comparison stops at the first action that differs, hence the vague wording about later ones.
inline constexpr ToolText kTextVerifyMacroAction{
    "CLI_VERIFY_MACRO_ACTION", u"Macro %s: action %s and perhaps later ones differ."};
// Used when the bytes differ but no single macro accounts for it. It is shown without FillIn, so a
// "%%" would stay doubled.
inline constexpr ToolText kTextVerifyMacroArea{
    "CLI_VERIFY_MACRO_AREA", u"The macro area differs from what the file writes."};
// Also shown without FillIn, and in place of the macro lines.
inline constexpr ToolText kTextVerifyMacrosTooLarge{
    "CLI_VERIFY_MACROS_TOO_LARGE",
    u"The file's macros do not fit into the keyboard's memory, so the keyboard cannot hold them."};
inline constexpr ToolText kTextVerifySame{"CLI_VERIFY_SAME", u"The keyboard holds what %s writes."};
inline constexpr ToolText kTextVerifyDifferent{"CLI_VERIFY_DIFFERENT",
                                               u"Differences between the keyboard and %s: %s."};

// `format` with each "%s" replaced by the next of `values` ("%%" gives "%"); the values are
// taken as they stand, never as formats themselves.
std::u16string FillIn(std::u16string_view format, std::initializer_list<std::u16string> values);

}  // namespace tessarin::cli
