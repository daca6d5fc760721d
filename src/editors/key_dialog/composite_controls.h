/*
 * Holds the constant tables that describe the key assignment dialog: control ids, skin and
 * language keys, page groups and tab order. The layout code walks the tables to place each control
 * and set its text, and the accessibility code walks them for names and focus order. The ids are
 * the lookup keys of the dialog's button, label and control maps, so they must stay unique and
 * each table id must have its control. Adding a control usually means a new id, a row in one of
 * the tables, a page group and a place in kTabOrder.
 */
#pragma once

#include <array>
#include <string_view>

#include "model/keys/key_identity.h"

namespace tessarin::composite {

// Control ids of the key assignment dialog.
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kApply = 1015;
// Neither macro button has a caption or tooltip key in kImageButtons; their spoken names come from
// ACC_ texts in RefreshAccessibleTexts.
inline constexpr int kMacroAdd = 1017;
inline constexpr int kMacroDelete = 1018;
// Has the same value as MacroActionList::kControlId, so the two must change together.
inline constexpr int kActionList = 1019;
inline constexpr int kRecord = 1020;
// 1021 to 1026 are the row commands, which work on the action list's rows.
inline constexpr int kDeleteAction = 1021;
inline constexpr int kClearActions = 1022;
inline constexpr int kMoveTop = 1023;
inline constexpr int kMoveUp = 1024;
inline constexpr int kMoveDown = 1025;
inline constexpr int kMoveBottom = 1026;
inline constexpr int kRecordDelay = 1027;
inline constexpr int kTabKey = 1028;
inline constexpr int kTabMacro = 1029;
inline constexpr int kTabMedia = 1030;
inline constexpr int kTabFunction = 1031;
inline constexpr int kClear = 1032;
// A disabled picture behind the page's controls; PlaceCaptureHint also uses its bottom edge to
// limit the height of the capture hint.
inline constexpr int kPanel = 1033;
inline constexpr int kLoopCount = 1125;
inline constexpr int kMacroCombo = 1126;
inline constexpr int kKeyField = 1127;
inline constexpr int kMediaCombo = 1128;
inline constexpr int kFunctionCombo = 1129;
inline constexpr int kLoopCountLabel = 1130;
inline constexpr int kTitle = 1131;
inline constexpr int kOnScreenKeyboard = 1132;
// The three check boxes have their own text emptied, so the labels 1133 to 1135 carry their
// captions and are tied to them as buddies.
inline constexpr int kRecordDelayLabel = 1133;
inline constexpr int kKeyCheckLabel = 1134;
inline constexpr int kMouseCheckLabel = 1135;
inline constexpr int kExit = 1147;
inline constexpr int kKeyCheck = 1185;
inline constexpr int kMouseCheck = 1186;
inline constexpr int kMouseCombo = 1187;
// ApplyLabelLooks tests for the range kHeading to kFunctionHint, 1199 to 1203, to pick the labels
// that get the larger font. A label numbered inside that range gets the font too, and one moved
// out of it loses it.
inline constexpr int kHeading = 1199;
inline constexpr int kMacroNameLabel = 1200;
inline constexpr int kSingleHint = 1201;
inline constexpr int kMediaHint = 1202;
inline constexpr int kFunctionHint = 1203;
inline constexpr int kRangeLabel = 1213;
inline constexpr int kMemoryMeter = 1214;
// Has no row in kLabels: its place is computed from other controls by PlaceCaptureHint and its
// text is set by ShowCaptureState.
inline constexpr int kCaptureHint = 1220;

// The rows of the mouse list and the key id each one means.
inline constexpr std::array<KeyId, 5> kMouseRows{kLeftButton, kRightButton, kMiddleButton, kWheelUp,
                                                 kWheelDown};

// The button that opens the dialog for G9 in macro-only mode.
inline constexpr int kMacroOnlyButton = 1143;

// The skin file section in which the skinKey values of the tables below are looked up.
inline constexpr std::string_view kSection = "BUTTONINFO";

// The five picture sets of the dialog, in the order of the skin store's surfaces.
enum class PictureSet { Key = 0, Macro = 1, MacroOnly = 2, Media = 3, Function = 4 };

// One page for each of the four tabs and each of the four control groups further down.
enum class Page { SingleKey, Macro, Media, Function };

// An image button of the dialog: its place in the skin, its caption or tooltip and its set.
struct ImageButtonRow {
    int id = 0;
    std::string_view skinKey{};
    // Language key of the text on the button. When empty, RefreshTexts sets no text and the
    // accessible name falls back to tooltipKey.
    std::string_view captionKey{};
    // Language key of the tooltip. The record button leaves it empty because
    // RefreshAccessibleTexts gives it a hint of its own.
    std::string_view tooltipKey{};
    // Which picture set CompositeSurfaces takes the button's images from; it doesn't tell which
    // page the button is on, as kExit uses the Macro set.
    PictureSet set = PictureSet::Key;
};

// No row has both a caption and a tooltip key. The panel and the title have neither, being
// pictures only.
inline constexpr ImageButtonRow kImageButtons[] = {
    {kTabKey, "CONTROL_KEY", "SINGLE_KEY", {}, PictureSet::Key},
    {kTabMacro, "CONTROL_MACRO", "MACRO_SETTING", {}, PictureSet::Key},
    {kTabMedia, "CONTROL_MEDIA", "MULTI_MEDIA", {}, PictureSet::Key},
    {kTabFunction, "CONTROL_FUNCTION", "FUNCTION_KEY", {}, PictureSet::Key},
    {kClear, "CONTROL_CLEAR", {}, "COMPOSITE_PROMPT_CLEAR", PictureSet::Key},
    {kOnScreenKeyboard, "CONTROL_OSK", {}, "COMPOSITE_PROMPT_OSK", PictureSet::Key},
    {kExit, "FUNC_MACRO_EXIT", {}, "COMPOSITE_PROMPT_EXIT", PictureSet::Macro},
    {kOk, "CONTROL_OK", "MACRO_OK", {}, PictureSet::Key},
    {kCancel, "CONTROL_CANCEL", "MACRO_CANCLE", {}, PictureSet::Key},
    {kApply, "CONTROL_APPLY", "COMPOSITE_APPLY", {}, PictureSet::Key},
    {kPanel, "CONTROL_MASK", {}, {}, PictureSet::Key},
    {kTitle, "CONTROL_TITLE", {}, {}, PictureSet::Key},
    {kMacroAdd, "FUNC_MACRO_ADD", {}, {}, PictureSet::Macro},
    {kMacroDelete, "FUNC_MACRO_DELETE", {}, {}, PictureSet::Macro},
    {kRecord, "FUNC_MACRO_RECORD", "A_RECORD", {}, PictureSet::Macro},
    {kDeleteAction, "FUNC_MACRO_DELETE2", {}, "A_DELETE", PictureSet::Macro},
    {kClearActions, "FUNC_MACRO_CLEAR", {}, "A_CLEAR", PictureSet::Macro},
    {kMoveTop, "FUNC_MACRO_UP_TOP", {}, "A_TOP", PictureSet::Macro},
    {kMoveUp, "FUNC_MACRO_UP", {}, "A_UP", PictureSet::Macro},
    {kMoveDown, "FUNC_MACRO_DOWN", {}, "A_DOWN", PictureSet::Macro},
    {kMoveBottom, "FUNC_MACRO_DOWN_BOTTOM", {}, "A_BOTTOM", PictureSet::Macro},
};

// A label of the dialog: its place and its text.
struct LabelRow {
    int id = 0;
    std::string_view skinKey{};
    // When empty, RefreshTexts leaves the label's text alone, as for the memory meter, which
    // UpdateMemoryMeter looks after.
    std::string_view textKey{};
};

// In macro-only mode the heading's text from this table is replaced right after it is set.
inline constexpr LabelRow kLabels[] = {
    {kHeading, "KEY_SETTING", "KEY_SETTING_TISHI"},
    {kSingleHint, "TISHI_SINGLE_STATIC", "SINGLE_STATIC"},
    {kKeyCheckLabel, "FUNC_KEY_RADIO_KB_STATIC", "IDS_MACRO_KB_KEY"},
    {kMouseCheckLabel, "FUNC_KEY_RADIO_MOU_STATIC", "IDS_MACRO_MOU_KEY"},
    {kMediaHint, "MEDIA_SETTING_TISHI", "MEDIA_EDIT_TISHI"},
    {kFunctionHint, "FUNCTION_KEY_SETTING_TISHI", "FUNCTION_TISHI"},
    {kMacroNameLabel, "MARCO_NAME_SETTING", "MACRO_NAME_SETTING"},
    {kRecordDelayLabel, "FUNC_MACRO_RECORD_DELAY2", "RECORD_DELAY"},
    {kLoopCountLabel, "FUNC_MACRO_CYCLES_PROMPT", "MACRO_CYCLES"},
    {kRangeLabel, "FUNC_MACRO_RANG", "MACRO_RANG"},
    {kMemoryMeter, "FUNC_MACRO_MEMORY", {}},
};

// The other controls placed from the skin.
struct PlacedRow {
    int id = 0;
    std::string_view skinKey{};
};

// These have no text key: PlaceControls only gives them their place, and lists are filled
// elsewhere.
inline constexpr PlacedRow kPlacedControls[] = {
    {kKeyField, "FUNC_KEY_INPUT"},
    {kKeyCheck, "FUNC_KEY_RADIO_KB"},
    {kMouseCheck, "FUNC_KEY_RADIO_MOU"},
    {kMouseCombo, "FUNC_KEY_COMBO_MOU"},
    {kMediaCombo, "FUNC_MEDIA_SELECT"},
    {kFunctionCombo, "FUNC_FUNCTION_SELECT"},
    {kMacroCombo, "FUNC_MACRO_LIST"},
    {kActionList, "FUNC_MACRO_LIST2"},
    {kRecordDelay, "FUNC_MACRO_RECORD_DELAY"},
    {kLoopCount, "FUNC_MACRO_CYCLES"},
};

// kCaptureHint is left out because it shows only while a key is being captured, which
// ShowCaptureState and StopCapture decide.
inline constexpr int kSingleKeyControls[] = {
    kSingleHint, kKeyField, kKeyCheck, kKeyCheckLabel, kMouseCheck, kMouseCheckLabel, kMouseCombo};
// Mixes labels, buttons and other controls, and includes all seven of kActionButtons.
inline constexpr int kMacroControls[] = {
    kMacroNameLabel, kMacroCombo,       kMacroAdd,       kMacroDelete, kActionList, kRecord,
    kDeleteAction,   kClearActions,     kMoveTop,        kMoveUp,      kMoveDown,   kMoveBottom,
    kRecordDelay,    kRecordDelayLabel, kLoopCountLabel, kLoopCount,   kRangeLabel, kMemoryMeter};
// The row chosen in kMediaCombo, counted from 0, is what Apply stores as the action's parameter;
// kFunctionCombo works the same way.
inline constexpr int kMediaControls[] = {kMediaHint, kMediaCombo};
inline constexpr int kFunctionControls[] = {kFunctionHint, kFunctionCombo};

// Tab goes through the controls in reading order: the title row, the tabs, each page's controls,
// then Apply, OK and Cancel. Hidden and disabled controls are passed over.
inline constexpr int kTabOrder[] = {kExit,
                                    kTabKey,
                                    kTabMacro,
                                    kTabMedia,
                                    kTabFunction,
                                    kClear,
                                    kOnScreenKeyboard,
                                    kKeyCheck,
                                    kKeyField,
                                    kMouseCheck,
                                    kMouseCombo,
                                    kMacroCombo,
                                    kMacroAdd,
                                    kMacroDelete,
                                    kActionList,
                                    kRecord,
                                    kDeleteAction,
                                    kClearActions,
                                    kMoveTop,
                                    kMoveUp,
                                    kMoveDown,
                                    kMoveBottom,
                                    kRecordDelay,
                                    kLoopCount,
                                    kMediaCombo,
                                    kFunctionCombo,
                                    kApply,
                                    kOk,
                                    kCancel};

// The buttons that act on the current macro's actions.
inline constexpr int kActionButtons[] = {kRecord, kDeleteAction, kClearActions, kMoveTop,
                                         kMoveUp, kMoveDown,     kMoveBottom};

}  // namespace tessarin::composite
