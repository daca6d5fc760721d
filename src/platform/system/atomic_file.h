#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>

namespace tessarin {

// Writes the pieces, in order, to a temporary file in the target's folder, flushes it to disk
// and renames it over the target. On any failure the target is left as it was and the
// temporary file is removed. Returns false with a reason in `error` (when given).
//
// The temporary file is named "." + the target's name + "." + six letters or digits, and is
// locked (flock) for as long as its writer works on it. Before writing, the temporary files
// that earlier writers of the same target left behind (a writer killed halfway) are removed.
bool WriteFileAtomically(const std::filesystem::path& target,
                         std::initializer_list<std::span<const std::uint8_t>> pieces,
                         std::string* error = nullptr);

// Removes the temporary files of WriteFileAtomically for `target` that no living writer holds:
// regular files in the target's folder whose names follow the pattern above exactly. Returns
// how many were removed.
int RemoveLeftTemporaries(const std::filesystem::path& target);

}  // namespace tessarin
