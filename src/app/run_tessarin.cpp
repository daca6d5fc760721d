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
#include "platform/process/start_detached.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

constexpr char kDaemonFileName[] = "oxwatch";

}  // namespace

int RunTessarin(int argc, char** argv) {
    SetAppPaths(DefaultAppPaths());
    ModelLock();
    DownloadLock();

    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const StartSwitches switches = ReadStartSwitches(arguments);
    const std::string executableName = OwnExecutableFileName();
    if (switches.kill && AskRunningInstanceToExit(executableName)) {
        return 0;
    }
    GetDeviceState().noAutoOpen = switches.start ? 1 : 0;

    std::unique_ptr<InstanceLock> lock = TakeInstanceOrShowRunning(executableName);
    if (!lock) {
        return 0;
    }
    InstanceServer server;
    StartDetached(GetAppPaths().programFolder / kDaemonFileName, {}, {});

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    DesktopProgram program(server, [&lock] { lock.reset(); });
    return program.Run();
}

}  // namespace tessarin
