/*
 * Reads a named file or standard input into a string under a size limit. ReadInput picks the
 * descriptor and ReadAll does the reading for both.
 */
#include "cli/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessarin::cli {
namespace {

// Reads until end of input, since one read may return less than is there, above all from a pipe.
// On failure `bytes` keeps what was read so far.
InputStatus ReadAll(int fd, std::size_t limit, std::string& bytes, std::string& reason) {
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return InputStatus::Ok;
        }
        if (got < 0) {
            // A signal arrived before any data; nothing is lost by reading again.
            if (errno == EINTR) {
                continue;
            }
            reason = std::strerror(errno);
            return InputStatus::Unreadable;
        }
        // Checked before appending, so `bytes` does not grow past the limit; input of exactly
        // `limit` bytes is accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            reason = "larger than " + std::to_string(limit >> 20) + " MiB";
            return InputStatus::TooLarge;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

InputStatus ReadInput(const std::string& name, std::size_t limit, std::string& bytes,
                      std::string& reason) {
    bytes.clear();
    if (name == "-") {
        // Standard input was not opened here, so it is not closed either.
        return ReadAll(STDIN_FILENO, limit, bytes, reason);
    }
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return errno == ENOENT ? InputStatus::Missing : InputStatus::Unreadable;
    }
    const InputStatus status = ReadAll(fd, limit, bytes, reason);
    ::close(fd);
    return status;
}

}  // namespace tessarin::cli
