#include "device/commands/active_profile.h"
#include "mainwindow/messages/window_hooks.h"

namespace tessarin {

namespace {
constexpr int kProfileCount = 3;
}  // namespace

void RefreshFromActiveProfile(MainWindowView& view) {
    const int active = GetActiveProfile();
    if (active >= 0 && active < kProfileCount) {
        view.ShowActiveProfile(active);
    }
}

}  // namespace tessarin
