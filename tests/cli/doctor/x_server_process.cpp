#include "x_server_process.h"

#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/health/x11_tray.h"

namespace tessarin::testing {

XServerProcess::XServerProcess() {
    // Xvfb picks a free display and writes its number once it accepts clients. Without
    // -noreset it resets whenever its last client leaves, as each tray probe does, and drops
    // the connections still being set up then: the tray's among them.
    server_.emplace("/usr/bin/Xvfb",
                    std::vector<std::string>{"-displayfd", "1", "-noreset", "-nolisten", "tcp",
                                             "-screen", "0", "640x480x24"});
    if (server_->started()) {
        const std::string number = server_->ReadLine();
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
}

bool XServerProcess::StartTray() {
    const char* previous = ::getenv("DISPLAY");
    const std::string kept = previous != nullptr ? previous : "";
    ::setenv("DISPLAY", display_.c_str(), 1);
    tray_.emplace("/usr/bin/trayer", std::vector<std::string>{});
    if (previous != nullptr) {
        ::setenv("DISPLAY", kept.c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
    // Readiness, not speed: the safeguard only keeps a broken tray from hanging the test.
    const auto safeguard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < safeguard) {
        if (FindX11Tray(display_, "/nonexistent").tray) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace tessarin::testing
