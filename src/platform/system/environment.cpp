/*
 * Looks up the process's user, executable and locale, with a fixed fallback where a lookup yields
 * nothing.
 */
#include "platform/system/environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace tessarin {

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // Empty counts as unset, so with LC_ALL="", LC_MESSAGES unset and LANG=de_DE.UTF-8,
    // MessagesLocale goes on to LANG's value.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = EnvironmentValue("HOME")) {
        return *home;
    }
    // The entry lives in static storage that later password lookups may overwrite; the returned
    // path is a copy.
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/";
}

std::filesystem::path ExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::string MessagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = EnvironmentValue(name)) {
            return *value;
        }
    }
    return "C";
}

}  // namespace tessarin
