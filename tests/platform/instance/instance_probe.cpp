// A small program the instance tests run as separate processes, often copied under other names.
//   wait          prints "ready" and waits for a signal
//   find NAME     prints FindRunningInstance(NAME)
//   lock NAME     takes InstanceLock(NAME), prints its state and waits for a signal
//   serve ANSWER  runs an InstanceServer, prints "ready", then one line per connection:
//                 "request MESSAGE CODE [token TOKEN]" (answered with ANSWER) or "none"; ends
//                 at SIGTERM
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/instance/single_instance.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void OnStop(int) {
    stopRequested = 1;
}

void WaitForSignal() {
    for (;;) {
        ::pause();
    }
}

const char* StateName(tessarin::InstanceLock::State state) {
    switch (state) {
        case tessarin::InstanceLock::State::Created:
            return "Created";
        case tessarin::InstanceLock::State::AlreadyHeld:
            return "AlreadyHeld";
        case tessarin::InstanceLock::State::Unavailable:
            return "Unavailable";
    }
    return "?";
}

int Serve(std::int32_t answer) {
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    ::sigaction(SIGTERM, &stop, nullptr);
    tessarin::InstanceServer server;
    std::cout << (server.IsListening() ? "ready" : "failed") << std::endl;
    while (server.IsListening() && stopRequested == 0) {
        pollfd watched{server.Descriptor(), POLLIN, 0};
        if (::poll(&watched, 1, -1) <= 0) {
            continue;
        }
        if (auto pending = server.TakeRequest()) {
            std::cout << "request " << pending->request.message << ' ' << pending->request.code;
            if (!pending->activationToken.empty()) {
                std::cout << " token " << pending->activationToken;
            }
            std::cout << std::endl;
            server.Answer(*pending, answer);
        } else {
            std::cout << "none" << std::endl;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "wait") {
        std::cout << "ready" << std::endl;
        WaitForSignal();
    }
    if (mode == "find" && argc > 2) {
        std::cout << tessarin::FindRunningInstance(argv[2]) << std::endl;
        return 0;
    }
    if (mode == "lock" && argc > 2) {
        tessarin::InstanceLock lock(argv[2]);
        std::cout << StateName(lock.state()) << std::endl;
        WaitForSignal();
    }
    if (mode == "serve" && argc > 2) {
        return Serve(static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10)));
    }
    std::cerr << "usage: instance_probe wait | find NAME | lock NAME | serve ANSWER\n";
    return 2;
}
