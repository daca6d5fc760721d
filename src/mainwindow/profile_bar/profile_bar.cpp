/*
 * Keeps the profile buttons, the lighting panel and the keyboard's active profile in step. A click
 * or a refresh first lets a hook do the device work, then asks GetActiveProfile what the keyboard
 * is really on, and only then updates the buttons and the panel. The panel is given its profile
 * before its lighting is read and shown, so the order of those calls matters.
 */
#include "mainwindow/profile_bar/profile_bar.h"

#include <QCursor>
#include <QMenu>

#include <array>
#include <string>

#include "common/message_sink.h"
#include "device/commands/active_profile.h"
#include "device/lighting/lighting_device.h"
#include "mainwindow/lighting_panel/lighting_panel.h"
#include "mainwindow/main_window/main_controls.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "platform/window/event_trace.h"
#include "presentation/language/language.h"
#include "presentation/skin/png_button.h"

namespace tessarin {
namespace {

// The position in the array is the profile index: profile 1 belongs to button 1136.
constexpr std::array<int, 3> kProfileButtonIds = {1135, 1136, 1137};
constexpr std::string_view kDefaultQuestion = "MAIN_PROMPT_DEFAULT";

void Call(const std::function<void()>& work) {
    if (work) {
        work();
    }
}

}  // namespace

ProfileBar::ProfileBar(CTessarinDlg& window, LightingPanel& panel, Hooks hooks)
    : window_(window), panel_(panel), hooks_(std::move(hooks)) {}

void ProfileBar::ShowActiveProfile(int profile) {
    TraceEvent("active profile button " + std::to_string(profile));
    // A profile outside 0-2, such as -1, matches no position and so leaves all the buttons
    // unchecked.
    for (std::size_t i = 0; i < kProfileButtonIds.size(); ++i) {
        if (CPngButton* button = window_.Button(kProfileButtonIds[i])) {
            button->SetChecked(static_cast<int>(i) == profile, true);
        }
    }
}

void ProfileBar::SelectProfileButton(int profile) {
    if (profile < 0 || profile >= kLightingProfiles) {
        return;
    }
    if (panel_.LightingViewOn()) {
        panel_.ToggleLightingView();
    }
    bool switched = false;
    if (GetActiveProfile() != profile) {
        // An empty hook or an answer of 0 counts as not switched, and the key looks and summaries
        // below are then left alone.
        switched = hooks_.selectProfile && hooks_.selectProfile(profile) != 0;
    }
    // Switched or not, the buttons and the lighting show the profile the keyboard is on.
    const int active = GetActiveProfile();
    ShowActiveProfile(active);
    // An index out of range has unchecked the buttons above, but the panel keeps the lighting
    // profile it had.
    if (active >= 0 && active < kLightingProfiles) {
        panel_.SetLightingProfile(active);
    }
    panel_.ReadLighting();
    panel_.ShowLighting();
    if (switched) {
        Call(hooks_.clearKeyLooks);
        Call(hooks_.refreshKeySummaries);
    }
}

void ProfileBar::RestoreDefaults() {
    // No is the default answer, so confirming the question without choosing does not clear the
    // profile.
    const MessageAnswer answer = ShowMessage({.key = kDefaultQuestion,
                                              .text = LangText(kDefaultQuestion),
                                              .buttons = MessageButtons::YesNo,
                                              .defaultAnswer = MessageAnswer::No});
    if (answer != MessageAnswer::Yes) {
        return;
    }
    Call(hooks_.clearProfileKeys);
    if (panel_.LightingViewOn()) {
        panel_.ResetLighting();
    }
    // Applied last, so that the cleared keys and the reset lighting are already in place.
    Call(hooks_.apply);
}

void ProfileBar::SetReportRate(int index) {
    if (index < 0 || index > kReportRateMax) {
        return;
    }
    panel_.ShowReportRate(index);
    panel_.SetReportRate(index);
}

void ProfileBar::RefreshFromActiveProfile() {
    Call(hooks_.reloadActiveProfile);
    const int active = GetActiveProfile();
    // Unlike after a click, an invalid index leaves the buttons as they are; the lighting is still
    // read and shown.
    if (active >= 0 && active < kLightingProfiles) {
        ShowActiveProfile(active);
        panel_.SetLightingProfile(active);
    }
    panel_.ReadLighting();
    panel_.ShowLighting();
    if (OffersPerKeyMode(panel_.Mirror().offeredModes)) {
        panel_.SetSelectionFlags();
    }
}

void ProfileBar::RefreshLightingFromKeyboard() {
    panel_.ReadLightingSettings();
    panel_.ShowLighting();
}

void ProfileBar::FillButtonMenu(QMenu& menu) {
    // Clearing first lets the same menu be filled again without doubled commands.
    menu.clear();
    menu.setAccessibleName(QString::fromStdU16String(LangText("MAIN_MENU_PROMPT")));
    const auto add = [&menu](std::string_view key, int command, const std::function<void()>& work) {
        QAction* action = menu.addAction(QString::fromStdU16String(LangText(key)));
        action->setData(command);
        // The slot holds its own copy of the hook, and with the menu as context the connection
        // ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [work] { Call(work); });
    };
    add("MENU_1", kRestoreCommand, hooks_.restoreFromFile);
    add("MENU_2", kBackupCommand, hooks_.backupToFile);
    if (hooks_.programProfiles) {
        menu.addSeparator();
        add("MENU_PROGRAM_PROFILES", kProgramProfilesCommand, hooks_.programProfiles);
    }
}

void ProfileBar::OpenButtonMenu() {
    QMenu menu(&window_);
    FillButtonMenu(menu);
    // Opened from the keyboard, the menu drops from its button rather than from the pointer.
    const QWidget* button = window_.Button(kMenuId);
    // Focus on the button while the pointer is elsewhere is taken as opening from the keyboard.
    const bool fromKeyboard = button != nullptr && button->hasFocus() && !button->underMouse();
    menu.exec(fromKeyboard ? button->mapToGlobal(button->rect().bottomLeft()) : QCursor::pos());
}

}  // namespace tessarin
