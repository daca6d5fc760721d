#pragma once

#include <filesystem>

namespace tessarin {

// The folders the system works with, worked out once at start and fixed for the run.
struct AppPaths {
    std::filesystem::path programFolder;  // language files, Skins/, Help/, helper programs
    std::filesystem::path dataFolder;     // per-user data: working profile, wskb.ini
    std::filesystem::path configFolder;   // per-user typed settings store
};

// From the environment: the program folder is the executable's folder when it holds the
// language files or Skins/, else share/tessarin of the tree the executable lies in (bin/..)
// when that holds them, else the configured share folder; the data folder is
// $XDG_DATA_HOME/Vorlo (default ~/.local/share/Vorlo); the config folder $XDG_CONFIG_HOME/Vorlo
// (default ~/.config/Vorlo).
AppPaths DefaultAppPaths();

// The paths in force. Until SetAppPaths is called they are DefaultAppPaths().
const AppPaths& GetAppPaths();
void SetAppPaths(const AppPaths& paths);

// The settings file "wskb.ini" in the data folder.
std::filesystem::path SettingsFilePath();

}  // namespace tessarin
