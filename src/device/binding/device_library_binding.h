#pragma once

#include <filesystem>
#include <string>

namespace tessarin {

inline constexpr char kDeviceLibraryFileName[] = "libpellix.so";

enum class BindResult {
    Bound,
    LibraryMissing,     // the file is missing or cannot be loaded
    EntryPointMissing,  // one of the twelve entry points is not exported
    InitFailed,         // Init(0) gave 0 or less
};

// The folder the program loads the device service library from: the running executable's
// when the library lies there (the build tree), else bin/../lib/tessarin of the tree the
// executable lies in, else the configured install folder.
std::filesystem::path DeviceLibraryFolder();

// Loads libpellix.so from `libraryFolder`, looks up all twelve entry points, calls Init(0) and
// installs the table (DeviceApi). Anything but Bound means the program cannot run; start-up
// then ends the process with exit code 0. A loaded library stays loaded for the rest of the
// process.
BindResult BindDeviceLibrary(const std::filesystem::path& libraryFolder);

// Whether libpellix.so in `libraryFolder` loads and exports all twelve entry points, without
// initialising it: Bound, or LibraryMissing / EntryPointMissing with the loader's reason or
// the missing name in `detail`.
BindResult ProbeDeviceLibrary(const std::filesystem::path& libraryFolder, std::string& detail);

}  // namespace tessarin
