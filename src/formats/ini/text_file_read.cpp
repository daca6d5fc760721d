/*
 * Loads a whole file into a string through POSIX calls and sorts the failures into missing and
 * unreadable.
 */
#include "formats/ini/text_file_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tessarin {

TextFileRead ReadTextFile(const std::filesystem::path& path, std::string& content,
                          FileStamp* stamp) {
    content.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? TextFileRead::Missing : TextFileRead::Failed;
    }
    TextFileRead result = TextFileRead::Ok;
    if (stamp != nullptr) {
        // Taken from the open descriptor, so it describes the file being read even if the path is
        // replaced meanwhile.
        if (auto opened = StampOfOpenFile(fd)) {
            *stamp = *opened;
        } else {
            result = TextFileRead::Failed;
        }
    }
    char buffer[16384];
    while (result == TextFileRead::Ok) {
        // An interrupted read is tried again. A folder can be opened but fails here, which makes
        // it Failed.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            result = TextFileRead::Failed;
            content.clear();
            break;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace tessarin
