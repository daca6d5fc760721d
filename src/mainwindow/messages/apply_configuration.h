#pragma once

#include "device/events/apply_progress_worker.h"
#include "mainwindow/messages/main_window_view.h"

namespace tessarin {

// The Apply action: the busy indicator runs while, if the configuration was modified, the
// model is saved to the working profile and the active profile is written into the keyboard,
// under the model lock; when both succeed the window shows nothing as modified. A missing
// working profile file is nothing to save. Called on the user-interface thread, which keeps
// painting (but takes no input) while another thread saves and downloads.
void ApplyConfiguration(MainWindowView& view, ApplyProgressWorker& progress);

}  // namespace tessarin
