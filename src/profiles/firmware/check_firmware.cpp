/*
 * Reads the keyboard's firmware version and offers the update when it is the one that needs it. On
 * OK the updater is started as a process of its own before endRun is called, so the launch comes
 * before this program's run ends. Cancel skips the updater but still calls endRun.
 */
#include "profiles/firmware/check_firmware.h"

#include <chrono>
#include <thread>

#include "device/commands/device_status.h"
#include "platform/process/start_detached.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

constexpr std::chrono::milliseconds kPause{10};

MessageBoxRequest UpdateQuestion() {
    MessageBoxRequest request;
    request.key = "VERSION_TEXT";
    request.text = LangText("VERSION_TEXT");
    request.caption = LangText("VERSION_UPDATE");
    request.buttons = MessageButtons::OkCancel;
    return request;
}

}  // namespace

std::intptr_t CheckFirmware(const std::function<void()>& endRun) {
    // Value-initialised, so a read that fills in nothing still leaves a defined version to
    // compare.
    DeviceStatus status{};
    ReadDeviceStatus(status);
    if (status.firmwareVersion != kFirmwareNeedingUpdate) {
        return 0;
    }
    std::this_thread::sleep_for(kPause);
    if (ShowMessageBox(UpdateQuestion()) == MessageAnswer::Ok) {
        std::this_thread::sleep_for(kPause);
        const std::filesystem::path folder = GetAppPaths().programFolder;
        StartDetached(folder / kUpdaterFileName, {kUpdaterArgument}, folder);
    }
    if (endRun) {
        endRun();
    }
    return 0;
}

}  // namespace tessarin
