#pragma once

#include <functional>
#include <string_view>

namespace tessarin {

// A job of the window that needs the keyboard: Apply, a lighting write, the key dialog while it
// is open. The keyboard's removal cuts the running jobs short and hides the window, so a job
// cut short is told in the notification area; a job the keyboard failed while still connected
// is told in a message box. Made, used and ended on the user-interface thread.
class WindowJob {
  public:
    WindowJob();
    ~WindowJob();
    WindowJob(const WindowJob&) = delete;
    WindowJob& operator=(const WindowJob&) = delete;

    // The removal notice: every running job is cut short.
    static void CutRunningJobs();

    // True once the removal has cut this job short, or when the keyboard that was there at its
    // start has gone since (its removal notice still on the way).
    bool WasCut() const;

    // The job failed: `trayKey` in the notification area when it was cut short, else the box
    // `boxKey` with an OK button. Without a notification area the box is shown either way.
    void TellFailure(std::string_view boxKey, std::string_view trayKey) const;
    // The notification `trayKey` when the job was cut short; nothing otherwise.
    void TellIfCut(std::string_view trayKey) const;

  private:
    bool keyboardAtStart_;
    bool cut_ = false;
};

// Shows a notification beside the tray icon; false when there is no icon to show it. Set by the
// window's message handlers, null when unset.
using TrayNotifier = std::function<bool(std::string_view key)>;
void SetTrayNotifier(TrayNotifier notifier);

}  // namespace tessarin
