#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "following/front_program.h"

namespace tessarin {

// Tells which program's window comes to the front, as the window system announces it: no
// polling, nothing runs while the focus stays. One per session type; tests use a double.
class FocusWatcher {
  public:
    virtual ~FocusWatcher() = default;

    // Starts watching; `changed` runs on the user-interface thread each time another window
    // comes to the front. False when the window system does not tell.
    virtual bool Start(std::function<void(const FrontProgram&)> changed) = 0;
    // The programs with a window open now, each once.
    virtual std::vector<FrontProgram> OpenPrograms() = 0;
};

// The watcher of this session (needs the QGuiApplication); nullptr where the window system
// does not tell which window is in front.
std::unique_ptr<FocusWatcher> MakeFocusWatcher();

}  // namespace tessarin
