#pragma once

#include <filesystem>
#include <string>

#include "formats/ini/file_stamp.h"

namespace tessarin {

enum class TextFileRead { Ok, Missing, Failed };

// Reads the whole file into `content` (left empty unless Ok). Missing: the file does not exist;
// Failed: it exists but cannot be read (a folder, no permission, an I/O error).
// With a stamp: on Ok, the stamp of the file that was read.
TextFileRead ReadTextFile(const std::filesystem::path& path, std::string& content,
                          FileStamp* stamp = nullptr);

}  // namespace tessarin
