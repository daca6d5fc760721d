/*
 * Keeps a list of the window's running jobs and decides how their failure is told. Jobs enter the
 * list when constructed and leave it when destroyed, so CutRunningJobs can mark each one still
 * alive. The list has no lock and relies on being used from a single thread.
 */
#include "platform/window/window_job.h"

#include <algorithm>
#include <string>
#include <vector>

#include "device/transport/request_layer.h"
#include "platform/window/message_box.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

std::vector<WindowJob*>& RunningJobs() {
    static std::vector<WindowJob*> jobs;
    return jobs;
}

TrayNotifier& Notifier() {
    static TrayNotifier notifier;
    return notifier;
}

bool KeyboardConnected() {
    return GetDeviceCount() != 0;
}

bool Notify(std::string_view key) {
    return Notifier() && Notifier()(key);
}

void ShowBox(std::string_view key) {
    MessageBoxRequest request;
    request.key = std::string(key);
    request.text = LangText(key);
    ShowMessageBox(request);
}

}  // namespace

WindowJob::WindowJob() : keyboardAtStart_(KeyboardConnected()) {
    RunningJobs().push_back(this);
}

WindowJob::~WindowJob() {
    std::erase(RunningJobs(), this);
}

void WindowJob::CutRunningJobs() {
    for (WindowJob* job : RunningJobs()) {
        job->cut_ = true;
    }
}

bool WindowJob::WasCut() const {
    // A job started without a keyboard is not cut merely because none is connected; only
    // CutRunningJobs can mark it.
    return cut_ || (keyboardAtStart_ && !KeyboardConnected());
}

void WindowJob::TellFailure(std::string_view boxKey, std::string_view trayKey) const {
    // The tray is tried only for a job that was cut. A job that failed with the keyboard present,
    // or a tray that returns false, leads to the box.
    if (!WasCut() || !Notify(trayKey)) {
        ShowBox(boxKey);
    }
}

void WindowJob::TellIfCut(std::string_view trayKey) const {
    if (WasCut() && !Notify(trayKey)) {
        ShowBox(trayKey);
    }
}

void SetTrayNotifier(TrayNotifier notifier) {
    Notifier() = std::move(notifier);
}

}  // namespace tessarin
