/*
 * Joins the window, tray icon, message handlers, profile switching and device side into one
 * running program, mostly through callbacks that capture the program object. The constructor only
 * wires these parts; Run binds the device library, starts device events, fills the model,
 * initialises the window and then enters the event loop. Whatever ends the run goes through
 * EndRun, whose flag also works before the loop has begun. The device side is stopped after the
 * loop and once more on destruction, which covers the early returns.
 */
#include "app/desktop_program.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

#include "device/binding/device_library_binding.h"
#include "device/binding/pellix_api.h"
#include "device/commands/active_profile.h"
#include "device/device_state.h"
#include "device/events/message_codes.h"
#include "device/events/on_device_request.h"
#include "device/transport/request_layer.h"
#include "device/transport/transfer_result.h"
#include "mainwindow/key_picture/key_button_click.h"
#include "mainwindow/main_window/link_addresses.h"
#include "mainwindow/messages/apply_configuration.h"
#include "mainwindow/messages/message_routes.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_file.h"
#include "platform/autostart/autostart_entry.h"
#include "platform/desktop/open_help.h"
#include "platform/desktop/web_link.h"
#include "platform/system/environment.h"
#include "presentation/language/language.h"
#include "profiles/firmware/check_firmware.h"
#include "profiles/switching/profile_commands.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

// Only the exact text "1" counts; an unset variable or a value such as "true" leaves the program
// running.
bool ExitWhenReady() {
    const char* value = std::getenv("TESSARIN_EXIT_WHEN_READY");
    return value != nullptr && std::string_view(value) == "1";
}

QString AboutLinkAddress(const CTessarinDlg& dialog) {
    return ReadLinkAddresses(dialog.Ini())[0];
}

bool StartsWithSession() {
    return IsAutostartEnabled(DefaultAutostartFolders());
}

// A failure is only printed to stderr; the caller gets no result and can learn the real state from
// StartsWithSession.
void SetStartsWithSession(bool enabled) {
    std::string error;
    if (!SetAutostartEnabled(DefaultAutostartFolders(), enabled, ExecutablePath(), error)) {
        std::fprintf(stderr, "tessarin: %s\n", error.c_str());
    }
}

CAboutDlg::Openers AboutOpeners() {
    return {
        .help = [] { OpenHelp(GetAppPaths().programFolder, SystemUrlOpener()); },
        .link = [](const QString& address) { OpenWebLink(address, SystemUrlOpener()); },
    };
}

}  // namespace

// Members are built in the order the header declares them, whatever the order here. Several
// callbacks name members built later, such as messages_ in the tray view's, so none of them may be
// called before construction has got that far. Arguments read at once, such as the link address
// taken from dialog_, need a member declared earlier.
DesktopProgram::DesktopProgram(InstanceServer& server, std::function<void()> releaseInstance)
    : panel_(dialog_, {.clear = [this] { dialog_.ClearKeyLooks(); },
                       .refreshSummaries = [this] { dialog_.RefreshKeySummaries(); }}),
      profileBar_(dialog_, panel_, ProfileBarHooks()),
      profileHost_(dialog_, keyDialog_, panel_, profileBar_,
                   [this] { return ApplyConfiguration(view_, progress_); }),
      trayView_(TrayIconFolder(GetAppPaths().programFolder),
                {
                    .open = [this] { messages_.OpenMainWindow(); },
                    .about = [this] { messages_.ShowAboutBox(); },
                    .exit = [this] { messages_.ExitSystem(); },
                    .startsWithSession = StartsWithSession,
                    .setStartsWithSession = SetStartsWithSession,
                    .programProfiles = [this] { OpenProgramRules(); },
                }),
      about_(AboutLinkAddress(dialog_), AboutOpeners()),
      messages_({
          .view = view_,
          .target = target_,
          .tray = tray_,
          .trayView = trayView_,
          .about = about_,
          .checkFirmware =
              [this] {
                  // When this callback runs, the window is closed through its base cancel before
                  // the event loop is told to end.
                  CheckFirmware([this] {
                      view_.EndWithBaseCancel();
                      EndRun();
                  });
              },
          .releaseInstance = std::move(releaseInstance),
          .endRun = [this] { EndRun(); },
          .whenReady =
              [this] {
                  if (ExitWhenReady()) {
                      EndRun();
                  }
              },
          .refreshFromActiveProfile = [this] { profileBar_.RefreshFromActiveProfile(); },
          .refreshLightingFromKeyboard = [this] { profileBar_.RefreshLightingFromKeyboard(); },
          .followKeyboardProfile =
              [this](const std::function<void()>& refresh) {
                  switching_.FollowKeyboardProfile(refresh);
              },
          .whenShown = [this] { switching_.RunWhatWaited(); },
      }),
      requests_(server, target_) {
    // The manager is built on demand, so the pointer is tested at each call; null means there is
    // nothing to close.
    view_.SetCloseProfileManager([this] {
        if (profileManager_) {
            profileManager_->CloseIfOpen();
        }
    });
    switching_.SetProfileRefresh([this] { profileBar_.RefreshFromActiveProfile(); });
    // Switching work that had to wait is run at two moments: when the key dialog closes, here, and
    // when the main window is shown, through whenShown above.
    keyHost_.SetWhenDialogClosed([this] { switching_.RunWhatWaited(); });
    switching_.SetMenuCommand([this](int command) {
        RunProfileCommand(switching_, SystemProfileFileDialogs(), command);
    });
    messages_.Attach();
    ConnectWindowActions();
    // The sink is a member, so the destructor takes this pointer back before the sink goes.
    SetMessageSink(&sink_);
}

// If Run returned early because the window failed to initialise, the device side is still running
// and is stopped here. After a full Run this is the second stop.
DesktopProgram::~DesktopProgram() {
    StopDeviceSide();
    SetMessageSink(nullptr);
}

int DesktopProgram::Run() {
    // Without the library nothing has been started yet, and the exit code is 0, the same as after
    // a normal run.
    if (BindDeviceLibrary(DeviceLibraryFolder()) != BindResult::Bound) {
        return 0;
    }
    libraryBound_ = true;
    // The event receiver and both read callbacks are registered before the keyboards already
    // connected are started, so that their first events find a handler.
    InstallDeviceEvents(&events_);
    RegisterConsumerRead(&OnDeviceRequest);
    RegisterControlRead(&OnDeviceRequest);
    events_.StartWithConnectedKeyboards();
    {
        // Device events have started by now, so the model is filled under its lock. The inner
        // scope releases the lock before the window is initialised.
        std::lock_guard hold(ModelLock());
        NewProfileImage({}, 0, ImageDestination::Model);
    }
    if (!dialog_.Initialise()) {
        return 0;
    }
    panel_.Setup();
    switching_.BuildProfileMenu(true);
    dialog_.RefreshKeySummaries();
    target_.Send(kMessageLanguageRefresh, kCodeLanguage, LanguageIndexOf(GetLanguageIndex()));
    target_.Post(kMessageStartupNext, kCodeInit, 0);
    // Following comes last because its hooks use the window, the profile switching and the device
    // state set up above. Until this line following_ is null, which OpenProgramRules allows for.
    following_ = std::make_unique<ProgramFollowing>(MakeFocusWatcher(), FollowingHooks());
    following_->Start();
    // QCoreApplication::exit does nothing while no loop is running, so an EndRun during start-up
    // would be lost and exec would run on; the flag skips the loop instead.
    if (!runEnded_) {
        QApplication::exec();
    }
    StopDeviceSide();
    return 0;
}

void DesktopProgram::ConnectWindowActions() {
    CTessarinDlg::Actions actions;
    actions.apply = [this] { ApplyConfiguration(view_, progress_); };
    actions.exitSystem = [this] { messages_.ExitSystem(); };
    actions.showAbout = [this] { messages_.ShowAboutBox(); };
    actions.selectProfile = [this](int profile) { profileBar_.SelectProfileButton(profile); };
    actions.restoreDefaults = [this] { profileBar_.RestoreDefaults(); };
    actions.setReportRate = [this](int index) { profileBar_.SetReportRate(index); };
    actions.openButtonMenu = [this] { profileBar_.OpenButtonMenu(); };
    actions.openProfileManager = [this] { ProfileManager().DoModal(); };
    // A click arrives with a control id, which OnKeyButton handles and may answer by opening the
    // key dialog through the callback; openForKey below already has the button id and goes
    // straight to the dialog.
    actions.keyButton = [this](int controlId) {
        OnKeyButton(controlId, panel_,
                    [this](int buttonId) { return keyDialog_.OpenForKey(buttonId); });
    };
    actions.openForKey = [this](int buttonId) { keyDialog_.OpenForKey(buttonId); };
    dialog_.SetActions(std::move(actions));
}

// Called from the constructor's initialiser list while switching_ is not yet built, so the body
// may only capture this and must not touch later members.
ProfileBar::Hooks DesktopProgram::ProfileBarHooks() {
    return {
        .selectProfile = [this](int profile) { return switching_.SwitchKeyboardProfile(profile); },
        .reloadActiveProfile = [this] { switching_.ReloadActiveProfile(); },
        .clearProfileKeys = [this] { dialog_.ClearProfileKeys(); },
        .apply = [this] { ApplyConfiguration(view_, progress_); },
        .clearKeyLooks = [this] { dialog_.ClearKeyLooks(); },
        .refreshKeySummaries = [this] { dialog_.RefreshKeySummaries(); },
        .restoreFromFile =
            [this] { RunProfileCommand(switching_, SystemProfileFileDialogs(), kRestoreCommand); },
        .backupToFile =
            [this] { RunProfileCommand(switching_, SystemProfileFileDialogs(), kBackupCommand); },
        .programProfiles = [this] { OpenProgramRules(); },
    };
}

// Built on first use and then kept. It is declared after dialog_, so it is destroyed before the
// window it was given.
CTessarin_DlgProfile& DesktopProgram::ProfileManager() {
    if (!profileManager_) {
        profileManager_ = std::make_unique<CTessarin_DlgProfile>(
            switching_, SystemProfileFileDialogs(), &dialog_);
    }
    return *profileManager_;
}

bool DesktopProgram::EditingOpen() const {
    if (dialog_.IsModified() || keyDialog_.IsOpen() || QApplication::activeModalWidget()) {
        return true;
    }
    // An apply that is still pending counts as editing even when the manager is no longer open.
    if (profileManager_ && (profileManager_->IsOpen() || profileManager_->IsApplyPending())) {
        return true;
    }
    // The About box, a message box, the programs' profiles: every dialog but the main window.
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Catches modeless dialogs, which activeModalWidget() doesn't report. The main window is left
    // out because it would otherwise count as an open dialog whenever it is visible.
    return std::any_of(windows.begin(), windows.end(), [this](const QWidget* window) {
        return window != &dialog_ && window->isVisible() && qobject_cast<const QDialog*>(window);
    });
}

ProgramFollowing::Hooks DesktopProgram::FollowingHooks() {
    return {
        .editing = [this] { return EditingOpen(); },
        .keyboardPresent = [] { return GetDeviceState().deviceCount.load() > 0; },
        .keyboardProfile =
            [] {
                GetDeviceState().activeProfile.store(-1);  // another program may have switched
                return GetActiveProfile();
            },
        .switchKeyboard = [](int profile) { return SetActiveProfile(profile); },
        .switched = [this] { messages_.ProfileChangedOnKeyboard(); },
    };
}

void DesktopProgram::OpenProgramRules() {
    if (!rulesDialog_) {
        // available is worked out once, when the dialog is first built, while the two callbacks
        // look at following_ again on each call.
        rulesDialog_ = std::make_unique<ProgramRulesDialog>(
            ProgramRulesDialog::Parts{
                .available = following_ && following_->Available(),
                .openPrograms =
                    [this] {
                        // No following, no watcher or an unavailable one all give an empty list.
                        FocusWatcher* watcher = following_ ? following_->Watcher() : nullptr;
                        return watcher != nullptr && following_->Available()
                                   ? watcher->OpenPrograms()
                                   : std::vector<FrontProgram>{};
                    },
                .saved =
                    [this] {
                        // Makes a follower that is already running take up the rules just saved.
                        if (following_) {
                            following_->ReloadRules();
                        }
                    },
            },
            &dialog_);
    }
    rulesDialog_->Open();
}

void DesktopProgram::EndRun() {
    runEnded_ = true;
    QCoreApplication::exit(0);
}

// The window target is closed first so that no device thread is left waiting on it; then events
// and progress are stopped, and only after that is the library ended, since they may still use it.
// A second call skips end() because libraryBound_ is cleared, but repeats the other steps, so
// these must bear being called twice.
void DesktopProgram::StopDeviceSide() {
    target_.Close();
    events_.Stop();
    UninstallDeviceEvents(&events_);
    progress_.Stop();
    if (libraryBound_ && DeviceApi().end != nullptr) {
        DeviceApi().end();
    }
    libraryBound_ = false;
}

}  // namespace tessarin
