#pragma once

#include <functional>
#include <memory>

#include "app/dialog_view.h"
#include "app/instance_requests.h"
#include "app/key_dialog_on_demand.h"
#include "app/program_following.h"
#include "app/program_profile_host.h"
#include "device/events/apply_progress_worker.h"
#include "device/events/device_events.h"
#include "mainwindow/about/about_box.h"
#include "mainwindow/key_picture/main_window_key_host.h"
#include "mainwindow/lighting_panel/lighting_panel.h"
#include "mainwindow/main_window/tessarin_dlg.h"
#include "mainwindow/messages/main_window_messages.h"
#include "mainwindow/messages/window_port.h"
#include "mainwindow/profile_bar/profile_bar.h"
#include "mainwindow/program_rules/program_rules_dialog.h"
#include "mainwindow/tray/qt_tray_icon_view.h"
#include "mainwindow/tray/tray_icon.h"
#include "platform/instance/single_instance.h"
#include "platform/window/message_box_sink.h"
#include "platform/window/window_message_target.h"
#include "profiles/manager/profile_dialog.h"
#include "profiles/switching/profile_switching.h"

namespace tessarin {

// The running instance: its window, tray icon, messages and device side, built once the
// single-instance rule has let this start go on. Needs the QApplication.
class DesktopProgram {
  public:
    DesktopProgram(InstanceServer& server, std::function<void()> releaseInstance);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // The rest of start-up and the event loop; the process's exit code.
    int Run();

  private:
    void ConnectWindowActions();
    ProfileBar::Hooks ProfileBarHooks();
    CTessarin_DlgProfile& ProfileManager();
    void EndRun();
    // Stops the device side once the loop has ended, so no thread waits on the window.
    void StopDeviceSide();
    // One of the program's dialogs is open, or the main window holds unapplied edits.
    bool EditingOpen() const;
    ProgramFollowing::Hooks FollowingHooks();
    void OpenProgramRules();

    WindowMessageTarget target_;
    CTessarinDlg dialog_;
    MainWindowKeyHost keyHost_{dialog_};
    KeyDialogOnDemand keyDialog_{keyHost_, &dialog_};
    DialogView view_{dialog_, keyDialog_};
    LightingPanel panel_;
    ProfileBar profileBar_;
    ProgramProfileHost profileHost_;
    ProfileSwitching switching_{profileHost_};
    // Built when first opened, as the key dialog is; until then it counts as closed.
    std::unique_ptr<CTessarin_DlgProfile> profileManager_;
    QtTrayIconView trayView_;
    TrayIcon tray_{trayView_};
    AboutBox about_;
    MainWindowMessages messages_;
    WindowPort port_{target_, view_, tray_, messages_};
    MessageBoxSink sink_{target_.Calls()};
    ApplyProgressWorker progress_{port_};
    DeviceEvents events_{port_};
    InstanceRequests requests_;
    std::unique_ptr<ProgramFollowing> following_;
    // Built when first opened.
    std::unique_ptr<ProgramRulesDialog> rulesDialog_;
    bool runEnded_ = false;
    bool libraryBound_ = false;
};

}  // namespace tessarin
