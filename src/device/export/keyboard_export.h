#pragma once

#include <filesystem>

namespace tessarin {

// Reads the keyboard's three key tables and its macro area and writes them as a profile file
// (no strings, layer 3 zero, macro ids 1..N in area order). Fails when the keyboard's active
// profile is unknown or above 3, or when a read fails; the file is written, atomically, only
// once everything is read, so a failure leaves an existing file as it was.
bool ExportKeyboardToFile(const std::filesystem::path& path);

}  // namespace tessarin
