/*
 * Wraps a read-only POSIX descriptor so that profile readers get a regular file or a reason for
 * refusal. Open must succeed before ReadExactly, which continues from the descriptor's current
 * position, and the destructor closes it.
 */
#include "model/profile/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tessarin {

FileInput::~FileInput() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileOpenResult FileInput::Open(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before fstat could reject it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileOpenResult::Missing
                                                   : FileOpenResult::Unreadable;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        return FileOpenResult::Unreadable;
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
    return FileOpenResult::Opened;
}

bool FileInput::ReadExactly(void* buffer, std::size_t count) {
    auto* at = static_cast<std::uint8_t*>(buffer);
    while (count > 0) {
        // read may deliver fewer bytes than asked; 0 means the file ended early.
        ssize_t n = ::read(fd_, at, count);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        at += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace tessarin
