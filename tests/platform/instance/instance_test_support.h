#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace tessarin::testing {

// Points XDG_RUNTIME_DIR at a fresh temporary folder for the life of the object, so the
// instance folder, its locks and sockets are the test's own.
class ScopedRuntimeFolder {
  public:
    ScopedRuntimeFolder();
    ~ScopedRuntimeFolder();
    ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
    ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

    const std::filesystem::path& path() const { return temp_.path(); }
    std::filesystem::path instanceFolder() const { return temp_.path() / "tessarin"; }

  private:
    TempFolder temp_;
    std::optional<std::string> previous_;
};

// The probe program, copied into `folder` under `name` (executable by everyone).
std::filesystem::path CopyProbe(const std::filesystem::path& folder, const std::string& name);

// A name no other run of the tests uses at the same time.
std::string UniqueName(const std::string& stem);

// The uid of "nobody", for the tests that need a second user (run as root only).
inline constexpr uid_t kOtherUid = 65534;

}  // namespace tessarin::testing
