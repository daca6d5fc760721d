#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tessarin {

enum class FileOpenResult { Opened, Missing, Unreadable };

// A regular file opened for reading. Never blocks on special files and never reads past the end.
class FileInput {
  public:
    FileInput() = default;
    ~FileInput();
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    // Missing: nothing at the path. Unreadable: no permission, or not a regular file.
    FileOpenResult Open(const std::filesystem::path& path);
    std::uint64_t size() const { return size_; }
    // False on a read error or when the file ends first.
    bool ReadExactly(void* buffer, std::size_t count);

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace tessarin
