#pragma once

#include <filesystem>
#include <memory>

#include "formats/ini/ini_index.h"

namespace tessarin {

// The file's values, parsed once and served again while the file keeps its stamp (device,
// inode, size, modification and change times), so a file changed in any way is read anew. A
// file changed within the last second is not kept (its times may not tell the next change).
// Nullptr when the file is missing or cannot be read. Safe to call from any thread.
std::shared_ptr<const IniIndex> CachedIniIndex(const std::filesystem::path& file);

// Drops what is kept of the file, so the next read parses it again.
void ForgetCachedIni(const std::filesystem::path& file);

}  // namespace tessarin
