#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tessarin {

// What tells one state of a file from another without reading it: a file replaced, rewritten
// or touched gets a different stamp.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be looked at.
std::optional<FileStamp> StampOfFile(const std::filesystem::path& path);
std::optional<FileStamp> StampOfOpenFile(int fd);

// File times come from a coarse clock: a file changed again within the same tick keeps its
// stamp. True when the file's last change lies far enough back for its stamp to tell every
// later change, so that what was read under it may be kept.
bool SettledWhenRead(const FileStamp& stamp);

}  // namespace tessarin
