/*
 * Takes the program from its arguments to the event loop. The paths are set before anything that
 * asks for them, and the instance lock is taken before the steps that only one running program may
 * do: removing left files, creating the server and running the desktop program. A run whose exit
 * request is taken by the running instance, or that gets no lock, ends early with 0.
 */
#include "app/run_tessarin.h"

#include <QApplication>

#include <memory>
#include <string_view>
#include <vector>

#include "app/desktop_program.h"
#include "app/instance_handover.h"
#include "app/start_switches.h"
#include "device/device_state.h"
#include "device/download/download_copy.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_file.h"
#include "platform/autostart/autostart_entry.h"
#include "platform/process/start_detached.h"
#include "platform/system/atomic_file.h"
#include "shell/app_paths.h"
#include "shell/settings/user_store.h"

namespace tessarin {
namespace {

constexpr char kDaemonFileName[] = "oxwatch";

// The temporary files that saves of a killed run left beside the files the program writes.
void RemoveLeftSaves() {
    for (const std::filesystem::path& file :
         {GetAppPaths().dataFolder / kWorkingProfileName, SettingsFilePath(), UserStorePath(),
          DefaultAutostartFolders().user / kAutostartEntryName}) {
        RemoveLeftTemporaries(file);
    }
}

}  // namespace

int RunTessarin(int argc, char** argv) {
    SetAppPaths(DefaultAppPaths());
    ModelLock();
    DownloadLock();

    // Leaves out the program's name; with an argc of 0 the range is empty.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const StartSwitches switches = ReadStartSwitches(arguments);
    const std::string executableName = OwnExecutableFileName();
    // When no instance takes the request, the run goes on as an ordinary start.
    if (switches.kill && AskRunningInstanceToExit(executableName)) {
        return 0;
    }
    GetDeviceState().noAutoOpen = switches.start ? 1 : 0;

    std::unique_ptr<InstanceLock> lock = TakeInstanceOrShowRunning(executableName);
    if (!lock) {
        return 0;
    }
    // Done under the lock, because another instance could be in the middle of a save.
    RemoveLeftSaves();
    InstanceServer server;
    StartDetached(GetAppPaths().programFolder / kDaemonFileName, {}, {});

    QApplication application(argc, argv);
    // Closing the last window must not end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // The program may give up the lock before it ends. The lock is declared earlier and so
    // outlives the callback's reference to it.
    DesktopProgram program(server, [&lock] { lock.reset(); });
    return program.Run();
}

}  // namespace tessarin
