#pragma once

#include <filesystem>
#include <string>

namespace tessarin {

enum class TextFileRead { Ok, Missing, Failed };

// Reads the whole file into `content` (left empty unless Ok). Missing: the file does not exist;
// Failed: it exists but cannot be read (a folder, no permission, an I/O error).
TextFileRead ReadTextFile(const std::filesystem::path& path, std::string& content);

}  // namespace tessarin
