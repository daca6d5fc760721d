#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessarin {

// The value of an environment variable, or nothing when it is unset or empty.
std::optional<std::string> EnvironmentValue(const char* name);

// The user's home folder ($HOME, else the password database).
std::filesystem::path HomeFolder();

// The running executable (/proc/self/exe); empty when it cannot be read.
std::filesystem::path ExecutablePath();

// The locale that decides message texts: LC_ALL, then LC_MESSAGES, then LANG; "C" when unset.
std::string MessagesLocale();

}  // namespace tessarin
