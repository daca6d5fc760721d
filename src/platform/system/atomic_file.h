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
bool WriteFileAtomically(const std::filesystem::path& target,
                         std::initializer_list<std::span<const std::uint8_t>> pieces,
                         std::string* error = nullptr);

}  // namespace tessarin
