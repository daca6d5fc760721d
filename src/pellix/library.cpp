#include "pellix/library.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "pellix/backend_choice.h"
#include "pellix/hidraw/hidraw_backend.h"
#include "pellix/sim/sim_backend.h"
#include "pellix/sim/sim_socket_path.h"

namespace tessarin::pellix {

namespace {

// The backend TESSARIN_DEVICE asks for; nothing when it names none or the simulator's default
// socket cannot be placed.
std::optional<Session::BackendFactory> BackendFromEnvironment() {
    std::optional<BackendChoice> choice = ChooseBackend(std::getenv("TESSARIN_DEVICE"));
    if (!choice) {
        return std::nullopt;
    }
    if (choice->kind == BackendKind::Hidraw) {
        return [](DeviceEvents& events) { return std::make_unique<HidrawBackend>(events); };
    }
    std::string path =
        choice->socketPath.empty() ? simwire::DefaultSocketPath() : choice->socketPath;
    if (path.empty()) {
        return std::nullopt;
    }
    return [path](DeviceEvents& events) { return std::make_unique<SimBackend>(events, path); };
}

}  // namespace

Library& Library::Instance() {
    // Never destroyed: its threads must not be joined from inside exit().
    static Library* library = new Library;
    return *library;
}

int Library::Init(int flags) {
    if (flags != 0) {
        return PELLIX_ERROR_INVALID_ARGUMENT;
    }
    std::unique_lock guard(lock_);
    if (session_) {
        return 1;
    }
    std::optional<Session::BackendFactory> factory = BackendFromEnvironment();
    if (!factory) {
        return PELLIX_ERROR_ENVIRONMENT;
    }
    auto session = std::make_unique<Session>();
    if (!session->Start(*factory)) {
        return PELLIX_ERROR_ENVIRONMENT;
    }
    session_ = std::move(session);
    return 1;
}

int Library::End() {
    if (EventDispatcher::OnDeliveryThread()) {
        return PELLIX_ERROR_IN_CALLBACK;
    }
    std::unique_ptr<Session> ending;
    {
        std::unique_lock guard(lock_);
        ending = std::move(session_);
    }
    // Outside the lock: a callback that runs may still call an entry point, and gets
    // PELLIX_ERROR_NOT_INITIALIZED.
    if (ending) {
        ending->Stop();
    }
    return 1;
}

}  // namespace tessarin::pellix
