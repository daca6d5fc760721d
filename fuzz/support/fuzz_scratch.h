#pragma once

// Shared by the fuzz harnesses: a failed expectation, a scratch folder for files and the
// program's folders in it.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "shell/app_paths.h"

namespace tessarin::fuzz {

inline void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

namespace detail {
inline std::filesystem::path& ScratchPath() {
    static std::filesystem::path path;
    return path;
}
inline void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(ScratchPath(), ignored);
}
}  // namespace detail

// A folder of this run's own, removed at exit; in memory where there is one, since every
// save flushes its file to disk.
inline const std::filesystem::path& ScratchFolder() {
    std::filesystem::path& path = detail::ScratchPath();
    if (path.empty()) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "tessarin-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr);
        path = pattern;
        std::atexit(detail::RemoveScratch);
    }
    return path;
}

// Points the program, data and config folders into the scratch folder (once), so that nothing
// the code under test reads or writes lies outside it.
inline void UseScratchAppPaths() {
    static const bool done = [] {
        const std::filesystem::path& scratch = ScratchFolder();
        SetAppPaths({scratch, scratch / "data", scratch / "config"});
        return true;
    }();
    (void)done;
}

}  // namespace tessarin::fuzz
