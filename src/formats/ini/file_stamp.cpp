/*
 * Builds file stamps from stat data and judges whether a stamp is old enough to rely on. Path and
 * descriptor go through the same conversion, so their stamps can be compared.
 */
#include "formats/ini/file_stamp.h"

#include <chrono>

#include <sys/stat.h>

namespace tessarin {
namespace {

FileStamp StampFrom(const struct stat& status) {
    return {
        .device = static_cast<std::uint64_t>(status.st_dev),
        .inode = static_cast<std::uint64_t>(status.st_ino),
        .size = static_cast<std::int64_t>(status.st_size),
        .modifiedSeconds = static_cast<std::int64_t>(status.st_mtim.tv_sec),
        .modifiedNanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_nsec),
        .changedSeconds = static_cast<std::int64_t>(status.st_ctim.tv_sec),
        .changedNanoseconds = static_cast<std::int64_t>(status.st_ctim.tv_nsec),
    };
}

}  // namespace

std::optional<FileStamp> StampOfFile(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return StampFrom(status);
}

std::optional<FileStamp> StampOfOpenFile(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return StampFrom(status);
}

bool SettledWhenRead(const FileStamp& stamp) {
    constexpr std::chrono::seconds kSettledAfter{1};
    // The change time is used because programs can set the modification time to any value.
    const auto changed = std::chrono::seconds(stamp.changedSeconds) +
                         std::chrono::nanoseconds(stamp.changedNanoseconds);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Changed at 100.4 s, a file is not settled at 101.3 s but is at 101.5 s; a change time in the
    // future is not settled either.
    return changed + kSettledAfter < now;
}

}  // namespace tessarin
