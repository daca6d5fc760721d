#pragma once

#include <functional>

namespace tessarin {

// Runs `work` on a thread of its own while the calling user-interface thread goes on handling
// timers, paints and posted calls, but no input from the user; returns once `work` has
// returned. So a long exchange with the keyboard leaves the window painting (the busy
// indicator's frames advance) without letting the user start anything else meanwhile.
// `work` must not wait for the user-interface thread other than through its posted calls.
void RunWhileWindowPaints(const std::function<void()>& work);

}  // namespace tessarin
