#pragma once

#include "device/events/apply_progress_worker.h"
#include "mainwindow/messages/main_window_view.h"

namespace tessarin {

// The Apply action: the busy indicator runs while, if the configuration was modified, the
// model is saved to the working profile and written into the keyboard under the model lock:
// the macro area and the key tables of the profiles the edits were made for (the keyboard's
// active profile when that is not known). Until the keyboard has taken it all, the store notes
// those profiles as unwritten, so a later arrival offers them again. When the save and every
// write succeed the window shows nothing as modified; otherwise it stays modified and the user
// is told: in the notification area when the keyboard's removal cut it short (the window is
// then hidden), else in a message box. A missing working profile file is nothing to save. True when
// nothing is left unapplied. Called on the user-interface thread, which keeps painting (but takes
// no input) while another thread saves and downloads.
bool ApplyConfiguration(MainWindowView& view, ApplyProgressWorker& progress);

}  // namespace tessarin
