/*
 * Screens a profile file before a command uses it and prints why it is refused. File system tests
 * come first, then the check of the content. A missing, unreadable or folder path ends with
 * kExitUsage, bad content or lack of memory with kExitFailure.
 */
#include "cli/profile_argument.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/command.h"
#include "cli/console.h"
#include "cli/stderr_message_sink.h"
#include "model/profile/profile_file.h"

namespace tessarin::cli {
namespace {

// Why a file cannot be opened, in the system's words.
std::string OpenFailure(const std::string& file) {
    // Opened again just to get errno for the message. The file may have become readable since the
    // check, hence the general wording when this succeeds.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return "cannot be opened";
    }
    return std::strerror(errno);
}

}  // namespace

int CheckProfileArgument(const std::string& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        PrintError(file + ": no such file");
        return kExitUsage;
    }
    if (std::filesystem::is_directory(status)) {
        PrintError(file + ": is a folder, not a file");
        return kExitUsage;
    }
    // Taken before the check, so that an unchanged count afterwards shows that the check gave no
    // message itself and one is still owed.
    const std::size_t messagesBefore = ToolMessageSink().ShownCount();
    switch (CheckProfileFile(file)) {
        case kProfileFileValid:
            return kExitOk;
        case kProfileFileUnreadable:
            PrintError(file + ": " + OpenFailure(file));
            return kExitUsage;
        case kProfileFileOutOfMemory:
            PrintError(file + ": out of memory");
            return kExitFailure;
        default:
            // A bad header has been told through the sink; a wrong length is told here.
            if (ToolMessageSink().ShownCount() == messagesBefore) {
                // 32832 bytes is the size of a profile file without macros and with an empty
                // string pool.
                PrintError(file +
                           ": not a profile file (shorter than 32832 bytes, or 4 GiB or more)");
            }
            return kExitFailure;
    }
}

}  // namespace tessarin::cli
