#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "formats/ini/ini_file.h"

namespace tessarin {

// One INI file of the skin, read and written through the program's INI reader.
class CIniFile {
  public:
    explicit CIniFile(std::filesystem::path path = {}) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }
    void SetPath(std::filesystem::path path) { path_ = std::move(path); }

    // The value (or the default when the key is missing), cut to maxLength UTF-16 units;
    // nothing when that text is empty.
    std::optional<std::u16string> Read(std::string_view section, std::string_view key,
                                       std::u16string_view defaultValue = {},
                                       std::size_t maxLength = kIniValueMaxLength) const;

    // False when the file cannot be written or the names or text cannot be stored.
    bool Write(std::string_view section, std::string_view key, std::u16string_view text) const;

  private:
    std::filesystem::path path_;
};

}  // namespace tessarin
