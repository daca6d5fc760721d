/*
 * Swaps the global application paths for test ones and puts the earlier ones back. The destructor
 * body runs before the members are destroyed, so the paths are restored before the temporary
 * folder is removed.
 */
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

std::filesystem::path BinFolder() {
    return TESSARIN_TEST_BIN_FOLDER;
}
std::filesystem::path SourceFolder() {
    return TESSARIN_TEST_SOURCE_FOLDER;
}

ScopedAppPaths::ScopedAppPaths() : previous_(GetAppPaths()) {
    paths_.programFolder = BinFolder();
    paths_.dataFolder = temp_.path() / "data" / "Vorlo";
    paths_.configFolder = temp_.path() / "config" / "Vorlo";
    SetAppPaths(paths_);
}

ScopedAppPaths::~ScopedAppPaths() {
    SetAppPaths(previous_);
}

}  // namespace tessarin::testing
