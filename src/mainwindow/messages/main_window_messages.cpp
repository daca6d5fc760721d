/*
 * Turns the messages and timer ticks of the window target into work on the view, the tray icon and
 * the About box. Attach connects the target to the dispatch functions, which look up the route and
 * call back into the methods here through WindowActions. The start-up continuation creates the
 * tray icon and then raises the ready flag. The exit flag stops both a second exit and a start-up
 * step that arrives late. Functions in Parts may be empty, so they are tested before use.
 */
#include "mainwindow/messages/main_window_messages.h"

#include "device/events/message_codes.h"
#include "mainwindow/messages/exit_system.h"
#include "mainwindow/messages/message_routes.h"
#include "mainwindow/messages/open_main_window.h"
#include "mainwindow/messages/window_hooks.h"
#include "platform/window/event_trace.h"
#include "platform/window/message_box.h"
#include "platform/window/window_job.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr int kBusyFrameCount = 10;

// Told once when the desktop has no notification area; the window stays reachable through a
// second start of the program.
void TellNoTray() {
    MessageBoxRequest request;
    request.key = "MAIN_NO_TRAY_PROMPT";
    request.text = LangText(request.key);
    request.modeless = true;
    ShowMessageBox(request);
}

}  // namespace

MainWindowMessages::MainWindowMessages(Parts parts) : parts_(std::move(parts)) {}

MainWindowMessages::~MainWindowMessages() {
    // The notifier set in Attach captures this object, so it must not stay registered once the
    // object is gone.
    SetTrayNotifier(nullptr);
}

void MainWindowMessages::Attach() {
    parts_.target.SetHandlers(
        [this](std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
            return DispatchWindowMessage(*this, message, wParam, lParam);
        },
        [this](std::uint32_t id) { DispatchWindowTimer(*this, id); });
    SetTrayNotifier([this](std::string_view key) {
        return parts_.tray.Notify(key, LangText("KEYBOARD_TRAY_DESC"), LangText(key));
    });
}

void MainWindowMessages::ExitSystem() {
    if (exiting_) {
        return;
    }
    // Set before the steps run, so a further exit request that arrives during them returns at
    // once.
    exiting_ = true;
    TraceEvent("exit");
    RunShutdownSteps({
        .view = parts_.view,
        .tray = parts_.tray,
        .about = parts_.about,
        .releaseInstance = parts_.releaseInstance,
    });
    parts_.target.Close();
    if (parts_.endRun) {
        parts_.endRun();
    }
}

void MainWindowMessages::OpenMainWindow() {
    // The qualifier picks the free function; the bare name would find this method. The follow-up
    // runs only when that function returns true.
    if (tessarin::OpenMainWindow(parts_.view) && parts_.whenShown) {
        parts_.whenShown();
    }
}

void MainWindowMessages::CheckFirmware() {
    if (parts_.checkFirmware) {
        parts_.checkFirmware();
    }
}

void MainWindowMessages::ContinueStartup() {
    // An existing tray icon means this step has already run, so a repeated message changes
    // nothing. After an exit has begun, going on would put the removed icon back.
    if (parts_.tray.Exists() || exiting_) {
        return;
    }
    parts_.tray.Create(LangText("KEYBOARD_TRAY_DESC"));
    ready_ = true;
    parts_.view.HideToTray();
    TraceEvent("ready");
    if (!parts_.trayView.IsAvailable() && !noTrayTold_) {
        noTrayTold_ = true;
        // Told as soon as the loop is free: the notice is no part of getting ready.
        parts_.target.Calls().Queue(TellNoTray);
    }
    if (parts_.whenReady) {
        parts_.whenReady();
    }
}

void MainWindowMessages::RefreshFromActiveProfile() {
    // A set function replaces the default refresh entirely; the two do not both run.
    if (parts_.refreshFromActiveProfile) {
        parts_.refreshFromActiveProfile();
        return;
    }
    tessarin::RefreshFromActiveProfile(parts_.view);
}

void MainWindowMessages::RefreshBank() {
    parts_.view.RefreshGKeyLooks();
}

void MainWindowMessages::RefreshLanguage(int languageIndex) {
    parts_.about.RefreshTexts(languageIndex);
    parts_.view.RefreshTexts(languageIndex);
}

void MainWindowMessages::CloseEditors() {
    WindowJob::CutRunningJobs();
    parts_.about.Close();
    CancelOpenEditors(parts_.view);
    parts_.view.MoveFocusAfterRemoval();
}

void MainWindowMessages::NextBusyFrame() {
    parts_.view.ShowBusyFrame(busyFrame_);
    // Advances after showing, so the frames run 0 to 9 and then (9 + 1) % 10 gives 0 again. The
    // count is not reset between runs: the next one starts where the last stopped.
    busyFrame_ = (busyFrame_ + 1) % kBusyFrameCount;
}

void MainWindowMessages::LightingChangedOnKeyboard() {
    // Stopping the timer first makes this a single refresh, not one for each further tick.
    parts_.target.KillTimer(kTimerLightingChanged);
    if (parts_.refreshLightingFromKeyboard) {
        parts_.refreshLightingFromKeyboard();
    } else {
        RefreshLightingFromKeyboard(parts_.view);
    }
}

void MainWindowMessages::ProfileChangedOnKeyboard() {
    parts_.target.KillTimer(kTimerProfileChanged);
    // The refresh goes through the target as a message, so it takes the usual route to
    // RefreshFromActiveProfile. It captures this object and must not be called after its end.
    const auto refresh = [this] { parts_.target.Send(kMessageProfileRefresh, kCodeProfile, 0); };
    if (parts_.followKeyboardProfile) {
        parts_.followKeyboardProfile(refresh);
    } else {
        refresh();
    }
}

}  // namespace tessarin
