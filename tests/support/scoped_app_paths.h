#pragma once

#include <filesystem>

#include "shell/app_paths.h"
#include "support/temp_folder.h"

namespace tessarin::testing {

// Points the program folder at the build's bin folder (where the language files are) and the
// data and config folders into a fresh temporary folder, for the life of the object.
class ScopedAppPaths {
  public:
    ScopedAppPaths();
    ~ScopedAppPaths();
    ScopedAppPaths(const ScopedAppPaths&) = delete;
    ScopedAppPaths& operator=(const ScopedAppPaths&) = delete;

    const AppPaths& paths() const { return paths_; }
    const TempFolder& temp() const { return temp_; }

  private:
    TempFolder temp_;
    AppPaths previous_;
    AppPaths paths_;
};

std::filesystem::path BinFolder();
std::filesystem::path SourceFolder();

}  // namespace tessarin::testing
