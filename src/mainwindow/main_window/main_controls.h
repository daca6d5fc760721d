#pragma once

#include <array>
#include <string_view>

#include "mainwindow/main_window/main_pictures.h"
#include "platform/window/accessible_button.h"

namespace tessarin {

// How a button of the main window draws its caption. Style A is Arial Unicode MS 10 pt.
enum class CaptionKind {
    None,
    Centred,        // style A, centred both ways
    CentredBottom,  // style A, centred at the bottom
    ProfileName,    // style A, left and bottom, turned by 26.8 degrees, heavy
    Version,        // Verdana Unicode MS 8 pt, left, vertically centred
};

enum class TooltipKind {
    None,
    Link,         // the link address of the row's link index
    StartupText,  // the language text, set once at start-up
    Text,         // the language text, set again by every text refresh
};

// What a click on the button does.
enum class ClickKind {
    None,
    OpenLink,  // parameter: link index
    OpenProfileManager,
    OpenMacroKey,
    Ok,
    Cancel,
    Apply,
    Help,
    Minimise,
    Close,
    Menu,
    SelectProfile,  // parameter: profile 0-2
    RestoreDefaults,
    ReportRate,  // parameter: rate index 0-3
    KeyButton,
};

// How assistive technology names the button: by its caption, by a language text, or by a text
// the window fills in as it changes.
enum class NameKind {
    Caption,
    Text,            // nameKey
    ReportRate,      // nameKey with the rate of the parameter's index
    ProfileManager,  // nameKey with the profile name the button shows
    Bank,            // the G bank it shows
};

struct MainControl {
    int id = 0;
    std::string_view skinKey{};
    // normal, pointer over, pressed, disabled, checked
    std::array<MainPicture, 5> looks{};
    CaptionKind caption = CaptionKind::None;
    std::string_view captionKey{};
    TooltipKind tooltip = TooltipKind::None;
    std::string_view tooltipKey{};
    ClickKind click = ClickKind::None;
    int parameter = 0;
    // Disabled for good, and so never focused.
    bool createdDisabled = false;
    NameKind name = NameKind::Caption;
    std::string_view nameKey{};
    AccessibleKind kind = AccessibleKind::Push;
};

// The report rates in hertz of the report-rate indexes 0 to 3.
inline constexpr std::array<int, 4> kReportRatesHz = {125, 250, 500, 1000};

namespace looks {
using enum MainPicture;
inline constexpr std::array<MainPicture, 5> kLink{Normal, Over, Disable, Normal, Normal};
inline constexpr std::array<MainPicture, 5> kPlain{Normal, Over, Down, Normal, Normal};
inline constexpr std::array<MainPicture, 5> kApply{Normal, Over, Down, Disable, Normal};
inline constexpr std::array<MainPicture, 5> kCheckable{Normal, Over, Down, Normal, Disable};
inline constexpr std::array<MainPicture, 5> kIndicator{Normal, Normal, Normal, Normal, Over};
inline constexpr std::array<MainPicture, 5> kStill{Normal, Normal, Normal, Normal, Normal};
}  // namespace looks

inline constexpr int kOkId = 1;
inline constexpr int kCancelId = 2;
inline constexpr int kProfileNameId = 1005;
inline constexpr int kApplyId = 1006;
inline constexpr int kMacroButtonId = 1007;
inline constexpr int kHelpId = 1122;
inline constexpr int kMinimiseId = 1123;
inline constexpr int kCloseId = 1124;
inline constexpr int kBankIndicatorId = 1128;
inline constexpr int kVersionId = 1134;
inline constexpr int kMenuId = 1139;
inline constexpr int kFnId = 1174;
// The macro button opens the editor for G9.
inline constexpr int kMacroKeyControlId = 1143;

// The push buttons of the main window other than the key buttons and the flip group.
inline constexpr MainControl kMainControls[] = {
    {.id = 1121,
     .skinKey = "VELMOR_LINK",
     .looks = looks::kLink,
     .tooltip = TooltipKind::Link,
     .click = ClickKind::OpenLink,
     .parameter = 0,
     .name = NameKind::Text,
     .nameKey = "ACC_LINK_HOME"},
    {.id = 1209,
     .skinKey = "FACEBOOK_LINK",
     .looks = looks::kLink,
     .tooltip = TooltipKind::Link,
     .click = ClickKind::OpenLink,
     .parameter = 1,
     .name = NameKind::Text,
     .nameKey = "ACC_LINK_FACEBOOK"},
    {.id = 1210,
     .skinKey = "TWITTER_LINK",
     .looks = looks::kLink,
     .tooltip = TooltipKind::Link,
     .click = ClickKind::OpenLink,
     .parameter = 2,
     .name = NameKind::Text,
     .nameKey = "ACC_LINK_TWITTER"},
    {.id = kProfileNameId,
     .skinKey = "FUNC_PROFILES",
     .looks = looks::kPlain,
     .caption = CaptionKind::ProfileName,
     .click = ClickKind::OpenProfileManager,
     .name = NameKind::ProfileManager,
     .nameKey = "ACC_PROFILE_MANAGER"},
    {.id = kMacroButtonId,
     .skinKey = "FUNC_MACRO",
     .looks = looks::kPlain,
     .caption = CaptionKind::CentredBottom,
     .captionKey = "PROFILE_MACRO",
     .click = ClickKind::OpenMacroKey},
    {.id = kOkId,
     .skinKey = "CONTROL_OK",
     .looks = looks::kPlain,
     .caption = CaptionKind::Centred,
     .captionKey = "PROFILE_OK",
     .click = ClickKind::Ok},
    {.id = kCancelId,
     .skinKey = "CONTROL_CANCEL",
     .looks = looks::kPlain,
     .caption = CaptionKind::Centred,
     .captionKey = "PROFILE_CANCLE",
     .click = ClickKind::Cancel},
    {.id = kApplyId,
     .skinKey = "CONTROL2_APPLY",
     .looks = looks::kApply,
     .caption = CaptionKind::Centred,
     .captionKey = "PROFILE_APPLY",
     .click = ClickKind::Apply},
    {.id = kHelpId,
     .skinKey = "CONTROL_HELP",
     .looks = looks::kPlain,
     .tooltip = TooltipKind::StartupText,
     .tooltipKey = "MAIN_HELP_PROMPT",
     .click = ClickKind::Help,
     .name = NameKind::Text,
     .nameKey = "MAIN_HELP_PROMPT"},
    {.id = kMinimiseId,
     .skinKey = "CONTROL_MINIMIZE",
     .looks = looks::kPlain,
     .tooltip = TooltipKind::Text,
     .tooltipKey = "MAIN_MINIMIZE_PROMPT",
     .click = ClickKind::Minimise,
     .name = NameKind::Text,
     .nameKey = "MAIN_MINIMIZE_PROMPT"},
    {.id = kCloseId,
     .skinKey = "CONTROL_CLOSE",
     .looks = looks::kPlain,
     .tooltip = TooltipKind::Text,
     .tooltipKey = "MAIN_CLOSE_PROMPT",
     .click = ClickKind::Close,
     .name = NameKind::Text,
     .nameKey = "MAIN_CLOSE_PROMPT"},
    {.id = kMenuId,
     .skinKey = "CONTROL_MENU",
     .looks = looks::kPlain,
     .tooltip = TooltipKind::Text,
     .tooltipKey = "MAIN_MENU_PROMPT",
     .click = ClickKind::Menu,
     .name = NameKind::Text,
     .nameKey = "MAIN_MENU_PROMPT"},
    {.id = 1135,
     .skinKey = "FUNC_PROFILE1",
     .looks = looks::kCheckable,
     .caption = CaptionKind::CentredBottom,
     .captionKey = "PROFILE_1",
     .click = ClickKind::SelectProfile,
     .parameter = 0,
     .kind = AccessibleKind::Option},
    {.id = 1136,
     .skinKey = "FUNC_PROFILE2",
     .looks = looks::kCheckable,
     .caption = CaptionKind::CentredBottom,
     .captionKey = "PROFILE_2",
     .click = ClickKind::SelectProfile,
     .parameter = 1,
     .kind = AccessibleKind::Option},
    {.id = 1137,
     .skinKey = "FUNC_PROFILE3",
     .looks = looks::kCheckable,
     .caption = CaptionKind::CentredBottom,
     .captionKey = "PROFILE_3",
     .click = ClickKind::SelectProfile,
     .parameter = 2,
     .kind = AccessibleKind::Option},
    {.id = 1138,
     .skinKey = "FUNC_DEFAULT",
     .looks = looks::kCheckable,
     .caption = CaptionKind::Centred,
     .captionKey = "PROFILE_DEFAULT",
     .click = ClickKind::RestoreDefaults},
    {.id = 1147,
     .skinKey = "FUNC_REPORT1",
     .looks = looks::kCheckable,
     .click = ClickKind::ReportRate,
     .parameter = 0,
     .name = NameKind::ReportRate,
     .nameKey = "ACC_REPORT_RATE",
     .kind = AccessibleKind::Option},
    {.id = 1168,
     .skinKey = "FUNC_REPORT2",
     .looks = looks::kCheckable,
     .click = ClickKind::ReportRate,
     .parameter = 1,
     .name = NameKind::ReportRate,
     .nameKey = "ACC_REPORT_RATE",
     .kind = AccessibleKind::Option},
    {.id = 1169,
     .skinKey = "FUNC_REPORT3",
     .looks = looks::kCheckable,
     .click = ClickKind::ReportRate,
     .parameter = 2,
     .name = NameKind::ReportRate,
     .nameKey = "ACC_REPORT_RATE",
     .kind = AccessibleKind::Option},
    {.id = 1170,
     .skinKey = "FUNC_REPORT4",
     .looks = looks::kCheckable,
     .click = ClickKind::ReportRate,
     .parameter = 3,
     .name = NameKind::ReportRate,
     .nameKey = "ACC_REPORT_RATE",
     .kind = AccessibleKind::Option},
    {.id = kFnId,
     .skinKey = "KEY_FN",
     .looks = looks::kCheckable,
     .click = ClickKind::KeyButton,
     .name = NameKind::Text,
     .nameKey = "ACC_KEY_FN"},
    {.id = 1125,
     .skinKey = "LOCK_CAPS",
     .looks = looks::kIndicator,
     .createdDisabled = true,
     .name = NameKind::Text,
     .nameKey = "IDS_KEYBOARD_CAPS"},
    {.id = 1126,
     .skinKey = "LOCK_NUM",
     .looks = looks::kIndicator,
     .createdDisabled = true,
     .name = NameKind::Text,
     .nameKey = "IDS_KEYBOARD_NUM"},
    {.id = 1127,
     .skinKey = "LOCK_SCROLL",
     .looks = looks::kIndicator,
     .createdDisabled = true,
     .name = NameKind::Text,
     .nameKey = "IDS_KEYBOARD_SCROLL"},
    {.id = kBankIndicatorId,
     .skinKey = "LOCK_AB",
     .looks = looks::kIndicator,
     .createdDisabled = true,
     .name = NameKind::Bank},
    {.id = kVersionId,
     .skinKey = "VELMOR_VER",
     .looks = looks::kStill,
     .caption = CaptionKind::Version,
     .createdDisabled = true},
};

}  // namespace tessarin
