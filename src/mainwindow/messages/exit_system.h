#pragma once

#include <functional>

#include "mainwindow/about/about_box.h"
#include "mainwindow/messages/main_window_view.h"
#include "mainwindow/tray/tray_icon.h"

namespace tessarin {

struct ShutdownParts {
    MainWindowView& view;
    TrayIcon& tray;
    AboutBox& about;
    std::function<void()> releaseInstance;
};

// The program's shut-down steps, in order: the window hidden, the About box and the editors
// cancelled, the single-instance lock given up, the tray icon removed, Apply disabled, the
// model released under the model lock and the download copy under the download lock.
void RunShutdownSteps(const ShutdownParts& parts);

}  // namespace tessarin
