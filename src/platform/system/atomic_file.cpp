#include "platform/system/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace tessarin {
namespace {

constexpr std::string_view kRandomPart = "XXXXXX";

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SetError(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what + ": " + std::strerror(errno);
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "." + target name + "." + the six letters or digits mkstemp chose.
bool IsTemporaryName(std::string_view name, std::string_view targetName) {
    const std::size_t length = 1 + targetName.size() + 1 + kRandomPart.size();
    return name.size() == length && name.front() == '.' &&
           name.substr(1, targetName.size()) == targetName && name[targetName.size() + 1] == '.' &&
           std::all_of(name.end() - kRandomPart.size(), name.end(), IsLetterOrDigit);
}

int LockWaiting(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result;
}

// A temporary file beside the target, locked. A cleaner may take a freshly made file for a
// leftover and remove it before the lock is on; such a file is given up for a new one.
int CreateLockedTemporary(const std::filesystem::path& folder, const std::string& targetName,
                          std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        path = (folder / ("." + targetName + "." + std::string(kRandomPart))).string();
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            return -1;
        }
        // Without flock support the file stays unlocked; cleaners then leave it alone.
        struct stat info {};
        const bool taken = LockWaiting(fd) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink == 0;
        if (!taken) {
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Removes the file when it is a regular file that nobody holds locked, still under its name.
bool RemoveWhenLeft(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat held {};
    struct stat named {};
    const bool left = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                      named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    const bool removed = left && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

int RemoveLeftTemporaries(const std::filesystem::path& target) {
    const std::string targetName = target.filename().string();
    if (targetName.empty()) {
        return 0;
    }
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(target), error);
    for (const std::filesystem::directory_iterator end; !error && entries != end;
         entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (IsTemporaryName(path.filename().string(), targetName) && RemoveWhenLeft(path)) {
            ++removed;
        }
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& target,
                         std::initializer_list<std::span<const std::uint8_t>> pieces,
                         std::string* error) {
    const std::filesystem::path folder = FolderOf(target);
    RemoveLeftTemporaries(target);
    std::string temporary;
    int fd = CreateLockedTemporary(folder, target.filename().string(), temporary);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file in " + folder.string());
        return false;
    }
    // Keep the permissions of the file being replaced; new files get the usual 0644 less umask.
    struct stat existing {};
    mode_t mode = 0666;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);

    bool ok = true;
    for (std::span<const std::uint8_t> piece : pieces) {
        if (!WriteAll(fd, piece)) {
            SetError(error, "cannot write " + target.string());
            ok = false;
            break;
        }
    }
    if (ok && ::fsync(fd) != 0) {
        SetError(error, "cannot flush " + target.string());
        ok = false;
    }
    // The lock stays on until the rename is done, so no cleaner takes the file before.
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        SetError(error, "cannot replace " + target.string());
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    ::close(fd);
    if (!ok) {
        return false;
    }
    // Make the rename itself durable.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace tessarin
