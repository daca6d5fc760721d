/*
 * Takes an exclusive flock on a file in the instance folder and keeps the descriptor open to hold
 * it; a failure before the flock leaves the state Unavailable.
 */
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <string>

#include "platform/instance/single_instance.h"
#include "platform/instance/unique_fd.h"

namespace tessarin {
namespace {

bool IsPlainName(std::string_view name) {
    // A slash would lead out of the folder, and a zero byte would cut the path short in open.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

}  // namespace

InstanceLock::InstanceLock(std::string_view name) {
    if (!IsPlainName(name)) {
        return;
    }
    const std::filesystem::path folder = InstanceFolder();
    if (folder.empty()) {
        return;
    }
    const std::filesystem::path path = folder / (std::string(name) + ".lock");
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid()) {
        return;
    }
    int result = 0;
    do {
        // The lock belongs to this open file, so a second InstanceLock of the same name in one
        // process finds it held too.
        result = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        state_ = errno == EWOULDBLOCK ? State::AlreadyHeld : State::Unavailable;
        return;
    }
    fd_ = fd.Release();
    state_ = State::Created;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace tessarin
