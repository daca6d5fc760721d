/*
 * Works out where the program's own files, the user's data and the settings lie, and keeps one
 * shared answer for the process. The defaults are computed on the first GetAppPaths call unless
 * SetAppPaths has already supplied the paths.
 */
#include "shell/app_paths.h"

#include <mutex>
#include <optional>

#include "platform/system/environment.h"

#ifndef TESSARIN_SHARE_FOLDER
#define TESSARIN_SHARE_FOLDER "/usr/local/share/tessarin"
#endif
#ifndef TESSARIN_SHARE_FOLDER_FROM_BIN
#define TESSARIN_SHARE_FOLDER_FROM_BIN "../share/tessarin"
#endif

namespace tessarin {
namespace {

std::mutex g_pathsMutex;
std::optional<AppPaths> g_paths;

std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    // An unset or relative value is passed over in favour of the folder under home.
    if (auto value = EnvironmentValue(variable);
        value && std::filesystem::path(*value).is_absolute()) {
        return *value;
    }
    return HomeFolder() / fallbackUnderHome;
}

bool HoldsProgramFiles(const std::filesystem::path& folder) {
    // With an error code, exists() does not throw; a folder that cannot be examined counts as not
    // holding the files.
    std::error_code error;
    return std::filesystem::exists(folder / "Skins", error) ||
           std::filesystem::exists(folder / "Lang0409.ini", error);
}

// The executable's folder (the build tree), else the share folder of the tree it was
// installed or unpacked into, else the configured share folder.
std::filesystem::path ProgramFolder() {
    const std::filesystem::path folder = ExecutablePath().parent_path();
    if (folder.empty()) {
        return TESSARIN_SHARE_FOLDER;
    }
    // The first match wins. With the default setting, /opt/app/bin is tried first, then
    // /opt/app/share/tessarin.
    for (const std::filesystem::path& candidate :
         {folder, (folder / TESSARIN_SHARE_FOLDER_FROM_BIN).lexically_normal()}) {
        if (HoldsProgramFiles(candidate)) {
            return candidate;
        }
    }
    return TESSARIN_SHARE_FOLDER;
}

}  // namespace

AppPaths DefaultAppPaths() {
    AppPaths paths;
    paths.programFolder = ProgramFolder();
    paths.dataFolder = XdgFolder("XDG_DATA_HOME", ".local/share") / "Vorlo";
    paths.configFolder = XdgFolder("XDG_CONFIG_HOME", ".config") / "Vorlo";
    return paths;
}

// The reference is used after the lock is released and SetAppPaths assigns to the same object, so
// paths must be set before other threads read them.
const AppPaths& GetAppPaths() {
    std::lock_guard lock(g_pathsMutex);
    if (!g_paths) {
        g_paths = DefaultAppPaths();
    }
    return *g_paths;
}

void SetAppPaths(const AppPaths& paths) {
    std::lock_guard lock(g_pathsMutex);
    g_paths = paths;
}

std::filesystem::path SettingsFilePath() {
    return GetAppPaths().dataFolder / "wskb.ini";
}

}  // namespace tessarin
