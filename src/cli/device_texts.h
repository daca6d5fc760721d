/*
 * Keeps the texts of the device commands as pairs of key and English text, which Text resolves at
 * the time of the call. The constants are inline and so are one object across the program, which
 * lets a table keep pointers to them. Some texts hold a %s or %d that the caller fills after the
 * lookup, so a translation needs the same placeholder.
 */
#pragma once

#include <string>
#include <string_view>

namespace tessarin::cli {

// A text of the device commands: its language key and the English text shown while the
// language file has no such key.
struct ToolText {
    // Both views own nothing. They may point at string literals, which last for the whole run, but
    // not at a temporary string.
    std::string_view key;
    std::u16string_view english;
};

// Keys the language files already have.
inline constexpr ToolText kTextNoKeyboard{
    "MAIN_NO_DEVICE_PROMPT", u"No keyboard is connected. Connect the keyboard and try again."};
// The key has to match the language file letter for letter, INPORT included; any other spelling
// would show the English text.
inline constexpr ToolText kTextRestoreRefused{
    "MAIN_PROMPT_INPORT",
    u"The configuration could not be restored: the file is missing, cannot be read or is not a "
    u"valid profile file. Nothing has been changed."};

// The tool's own keys.
inline constexpr ToolText kTextNoAnswer{"CLI_DEVICE_NO_ANSWER", u"The keyboard did not answer."};
// Serves both refusing status results in the result table as well as refusing answers in the
// transfer tally.
inline constexpr ToolText kTextKeyboardRefused{"CLI_DEVICE_REFUSED",
                                               u"The keyboard refused the command."};
// Tells of a report that was not sent, so the keyboard itself had no part in the failure.
inline constexpr ToolText kTextLibraryRefused{"CLI_DEVICE_LIBRARY_REFUSED",
                                              u"The device library did not send the command."};
// The result table gives this text for kResultInvalidRequest.
inline constexpr ToolText kTextProfileUnknown{"CLI_DEVICE_PROFILE_UNKNOWN",
                                              u"The keyboard's active profile is not known."};
inline constexpr ToolText kTextLibraryMissing{"CLI_LIBRARY_MISSING",
                                              u"The device library %s cannot be loaded."};
inline constexpr ToolText kTextLibraryIncomplete{
    "CLI_LIBRARY_INCOMPLETE", u"The device library %s lacks one of its entry points."};
// Unlike the text for no keyboard, this one is for a device that was found but could not be
// opened; %s takes its device file.
inline constexpr ToolText kTextNoAccess{
    "CLI_DEVICE_NO_ACCESS",
    u"The keyboard is connected, but this user may not open its device file %s. Run "
    u"'tessarinctl doctor' to see how to give access."};
inline constexpr ToolText kTextLibraryInitFailed{
    "CLI_LIBRARY_INIT_FAILED",
    u"The device library could not start. Check TESSARIN_DEVICE (or --device) and the access "
    u"to the keyboard."};
// Promises that nothing was sent, so it fits only a failure before the first write, as when
// RunApply loads the file ahead of opening the link.
inline constexpr ToolText kTextFileNotRead{
    "CLI_FILE_NOT_READ",
    u"The file %s cannot be read: it is shorter than its header says, or its macros or strings "
    u"are damaged. Nothing has been sent to the keyboard."};
inline constexpr ToolText kTextDownloadFailed{
    "CLI_DOWNLOAD_FAILED", u"The configuration could not be written into the keyboard."};
// Separate from the text above because the keyboard's content has already changed in part, and the
// user has to write it again.
inline constexpr ToolText kTextDownloadPartial{
    "CLI_DOWNLOAD_PARTIAL",
    u"The keyboard took only part of the configuration, so its keys and macros may not match. "
    u"Write it again."};
// The backup command shows this for a path refused at the start and for a failed export whose
// transfers were all answered.
inline constexpr ToolText kTextFileNotWritten{"CLI_FILE_NOT_WRITTEN",
                                              u"The file %s cannot be written."};
inline constexpr ToolText kTextStatusKeyboards{"CLI_STATUS_KEYBOARDS", u"Keyboards: %d"};
inline constexpr ToolText kTextStatusFirmware{"CLI_STATUS_FIRMWARE", u"Firmware version: %s"};
inline constexpr ToolText kTextStatusFirmwareOld{"CLI_STATUS_FIRMWARE_OLD",
                                                 u"This firmware version needs an update."};
inline constexpr ToolText kTextStatusProfile{"CLI_STATUS_PROFILE", u"Active profile: %d"};
// A text of its own, since the %d of the text above has no number to show in this case.
inline constexpr ToolText kTextStatusProfileUnknown{"CLI_STATUS_PROFILE_UNKNOWN",
                                                    u"Active profile: unknown"};
inline constexpr ToolText kTextStatusMacroCapacity{"CLI_STATUS_MACRO_CAPACITY",
                                                   u"Macro memory: %d bytes"};
inline constexpr ToolText kTextStatusModes{"CLI_STATUS_MODES", u"Lighting modes:"};
inline constexpr ToolText kTextLightProfile{"CLI_LIGHT_PROFILE", u"Lighting of profile %d"};
inline constexpr ToolText kTextLightMode{"CLI_LIGHT_MODE", u"Lighting mode: %s"};
inline constexpr ToolText kTextLightPattern{"CLI_LIGHT_PATTERN", u"Pattern: %d"};

// The text in the current language.
std::u16string Text(const ToolText& text);

}  // namespace tessarin::cli
