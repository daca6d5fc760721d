/*
 * Creates the data folder on demand and builds the working profile's path inside it.
 */
#include "model/profile/profile_file.h"
#include "shell/app_paths.h"

namespace tessarin {

bool EnsureDataFolder() {
    const std::filesystem::path folder = GetAppPaths().dataFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Checks the folder itself because create_directories also returns false when it already
    // exists.
    return std::filesystem::is_directory(folder, error);
}

std::filesystem::path WorkingProfilePath() {
    EnsureDataFolder();
    return GetAppPaths().dataFolder / kWorkingProfileName;
}

}  // namespace tessarin
