/*
 * Holds the language-file keys as fixed tables and hands them out as read-only views. Nothing is
 * built or copied at run time: the arrays and the literals they point to last as long as the
 * program, so a returned span can be kept. The lookups in language.cpp do not consult these
 * tables, so a key left out here can still be looked up, but code that walks the lists will not
 * see it.
 */
#include "presentation/language/text_keys.h"

#include <array>

namespace tessarin {
namespace {

// These strings are the lookup keys themselves, not texts to show, so a spelling such as
// "PROFILE_CANCLE" has to agree with both the language files and the callers. Changing it in one
// place alone makes the lookup give "#Error". The array takes its size from the list, so a new key
// needs no count changed. The order follows the groups and is not sorted, which rules out a binary
// search.
constexpr auto kTextKeys = std::to_array<std::string_view>({
    // Main window, tray and About box.
    "MAIN_CAPTION",
    "MAIN_HELP_PROMPT",
    "MAIN_CLOSE_PROMPT",
    "MAIN_MINIMIZE_PROMPT",
    "MAIN_MENU_PROMPT",
    "PROFILE_1",
    "PROFILE_2",
    "PROFILE_3",
    "PROFILE_MACRO",
    "PROFILE_DEFAULT",
    "PROFILE_OK",
    "PROFILE_CANCLE",
    "PROFILE_APPLY",
    "MAIN_PROMPT_DEFAULT",
    "MAIN_PROMPT_INPORT",
    "MAIN_NO_DEVICE_PROMPT",
    "MAIN_NO_TRAY_PROMPT",
    "KEYBOARD_TRAY_DESC",
    "MENU_1",
    "MENU_2",
    "MENU_11",
    "MENU_22",
    "MENU_33",
    "LANG_ABOUT_TITLE",
    "GUANYU_JIESHAO",
    "GUANYU_BANQUAN",
    "LANG_ABOUT_OK",
    // Key assignment dialog, macro list and recorder.
    "SINGLE_KEY",
    "MULTI_MEDIA",
    "FUNCTION_KEY",
    "MACRO_SETTING",
    "A_RECORD",
    "MACRO_OK",
    "MACRO_CANCLE",
    "IDS_MACRO_KB_KEY",
    "IDS_MACRO_MOU_KEY",
    "MACRO_CYCLES",
    "MACRO_RANG",
    "RECORD_DELAY",
    "SINGLE_STATIC",
    "MACRO_NAME_SETTING",
    "MACRO_EDIT_TISHI",
    "KEY_SETTING_TISHI",
    "MEDIA_EDIT_TISHI",
    "FUNCTION_TISHI",
    "A_TOP",
    "A_UP",
    "A_DOWN",
    "A_BOTTOM",
    "A_DELETE",
    "A_CLEAR",
    "COMPOSITE_PROMPT_CLEAR",
    "COMPOSITE_PROMPT_OSK",
    "COMPOSITE_PROMPT_EXIT",
    "COMPOSITE_APPLY",
    "MACRO_KEYS_TISHI",
    "MACRO_ACTION_TISHI",
    "MACRO_DELAY_MS",
    "MACRO_ACTION_ERR_DELAY_MAX",
    "MACRO_ACTION_ERR_MODIFY",
    "MACRO_ERR_MAX",
    "MACRO_NEW_PREFIX",
    "MACRO_ACTION_RECORD",
    "MACRO_ACTION_STOP_RECORD",
    "MACRO_ACTION_CLEAR_CONFIRM",
    "MACRO_ACTION_RECORD_DELAY",
    "MACRO_DELETE_CONFIRM_OF_KEYS",
    "MACRO_MEMORY_WITH_NAMES",
    "MACRO_MEMORY_WITHOUT_NAMES",
    "MACRO_MEMORY_FULL",
    "MACRO_MEMORY_UNKNOWN",
    // Key summary and the keyboard functions.
    "KEY_PROMPT_SET",
    "KEY_PROMPT_SINGLE",
    "KEY_PROMPT_MACRO",
    "KEY_PROMPT_MEDIA",
    "KEY_PROMPT_FUNCTION",
    "FUNC_KEY_DESC1",
    "FUNC_KEY_DESC2",
    "FUNC_KEY_DESC3",
    "FUNC_KEY_DESC4",
    "FUNC_KEY_DESC5",
    "FUNC_KEY_DESC6",
    "FUNC_KEY_DESC7",
    "FUNC_KEY_DESC8",
    "FUNC_KEY_DESC9",
    "FUNC_KEY_DESC10",
    "FUNC_KEY_DESC11",
    // command-line tool
    "CLI_KEY_DISABLED",
    "CLI_KEY_LAUNCH",
    "CLI_KEY_STOP_MACRO",
    "CLI_KEY_TEXT",
    "CLI_NO_CHANGED_KEYS",
    "CLI_NO_MACROS",
    "CLI_DEVICE_NO_ANSWER",
    "CLI_DEVICE_REFUSED",
    "CLI_DEVICE_LIBRARY_REFUSED",
    "CLI_DEVICE_PROFILE_UNKNOWN",
    "CLI_LIBRARY_MISSING",
    "CLI_LIBRARY_INCOMPLETE",
    "CLI_LIBRARY_INIT_FAILED",
    "CLI_FILE_NOT_READ",
    "CLI_FILE_NOT_WRITTEN",
    "CLI_DOWNLOAD_FAILED",
    "CLI_STATUS_KEYBOARDS",
    "CLI_STATUS_FIRMWARE",
    "CLI_STATUS_FIRMWARE_OLD",
    "CLI_STATUS_PROFILE",
    "CLI_STATUS_PROFILE_UNKNOWN",
    "CLI_STATUS_MACRO_CAPACITY",
    "CLI_STATUS_MODES",
    // Device link.
    "KEY_PROMPT",
    "EXTRA_MACRO_TOO_LONG",
    "EXTRA_PROFILE_SPACE_TIGHT",
    "MAIN_DEFAULT_MATRIX_PROMPT",
    // Profiles, restore and firmware update.
    "PROFILE_FORMAT_ERROR",
    "PROFILE_NEW",
    "DEFAULT_PROFILE_NAME",
    "PROFILE_TIP",
    "PROFILE_SELECT_PROMPT",
    "PROFILE_SEELCT_PROMPT2",
    "VERSION_UPDATE",
    "VERSION_TEXT",
});

// Keys of a section of their own, read by GetLightText; looking one up with GetLangText would
// search "TEXT" instead.
constexpr auto kLightKeys = std::to_array<std::string_view>({
    "Usb",
    "Deng",
    "Light",
    "FX",
    "Speed",
    "Media",
    "Color",
    "JColor",
    "DC",
    "Tool",
    "LEDOFF",
});

// The codes run from 1 to 28 and then jump to 254, so walk the values and do not derive a code
// from its position: the last entry has index 28 but code 254. GetModeText takes its key as text,
// so a code must be converted before it is looked up.
constexpr auto kModeCodes = std::to_array<int>({
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,  15,
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 254,
});

}  // namespace

std::span<const std::string_view> KnownTextKeys() {
    return kTextKeys;
}

std::span<const std::string_view> KnownLightKeys() {
    return kLightKeys;
}

std::span<const int> KnownModeCodes() {
    return kModeCodes;
}

}  // namespace tessarin
