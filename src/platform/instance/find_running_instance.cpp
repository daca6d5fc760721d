/*
 * Searches the numbered folders of /proc for processes of this effective user that run an
 * executable of the given name, and returns the one that started first. The exe link, the status
 * file and the stat file are read in that order, the later ones only when the earlier test has
 * passed. A process may end between these reads, so a failed read just drops that entry and the
 * search goes on.
 */
#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/instance/single_instance.h"

namespace tessarin {
namespace {

constexpr std::string_view kDeletedSuffix = " (deleted)";

std::optional<pid_t> ProcessId(const char* entryName) {
    pid_t pid = 0;
    for (const char* c = entryName; *c != '\0'; ++c) {
        // The limit is tested before the multiplication: the largest value let through,
        // 100,000,000, grows to at most 1,000,000,009, which still fits a 32-bit pid_t.
        if (!std::isdigit(static_cast<unsigned char>(*c)) || pid > 100'000'000) {
            return std::nullopt;
        }
        pid = pid * 10 + (*c - '0');
    }
    return pid > 0 ? std::optional<pid_t>(pid) : std::nullopt;
}

// The file name of the process's executable; a replaced executable keeps its old name.
std::string ExecutableName(const std::filesystem::path& processFolder) {
    std::error_code error;
    std::string target = std::filesystem::read_symlink(processFolder / "exe", error).string();
    if (error) {
        // An empty name matches nothing, since FindRunningInstance turns down an empty search
        // name.
        return {};
    }
    if (target.ends_with(kDeletedSuffix)) {
        target.resize(target.size() - kDeletedSuffix.size());
    }
    return std::filesystem::path(target).filename().string();
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::optional<uid_t> EffectiveUid(const std::filesystem::path& processFolder) {
    std::ifstream status(processFolder / "status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Uid:")) {
            // The line lists the real, effective, saved and file system ids in that order, so the
            // second number is the one wanted.
            std::istringstream fields(line.substr(4));
            unsigned long real = 0;
            unsigned long effective = 0;
            if (fields >> real >> effective) {
                return static_cast<uid_t>(effective);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Field 22 of the stat line, counted from the process id; the name in field 2 may hold
// blanks and parentheses, so fields are counted from its last ')'.
std::optional<unsigned long long> StartTime(const std::filesystem::path& processFolder) {
    std::ifstream file(processFolder / "stat");
    std::string line;
    std::getline(file, line);
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    // The state letter right after the name is field 3, so 19 fields are skipped to reach field
    // 22.
    for (int number = 3; number < 22; ++number) {
        if (!(fields >> field)) {
            return std::nullopt;
        }
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) {
        return std::nullopt;
    }
    return ticks;
}

}  // namespace

pid_t FindRunningInstance(std::string_view executableName) {
    if (executableName.empty()) {
        return 0;
    }
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) {
        return 0;
    }
    const uid_t self = ::geteuid();
    pid_t oldest = 0;
    unsigned long long oldestStart = 0;
    while (const dirent* entry = ::readdir(proc)) {
        const std::optional<pid_t> pid = ProcessId(entry->d_name);
        if (!pid) {
            continue;
        }
        const std::filesystem::path folder = std::filesystem::path("/proc") / entry->d_name;
        // An absent uid differs from every value, so an unreadable status file also rejects the
        // process.
        if (!EqualIgnoringCase(ExecutableName(folder), executableName) ||
            EffectiveUid(folder) != self) {
            continue;
        }
        const std::optional<unsigned long long> start = StartTime(folder);
        if (!start) {
            continue;
        }
        // Two processes can share a start tick; the lower pid then wins, so the result does not
        // depend on the order of the folder entries. ProcessId never yields 0, which lets 0 stand
        // for none found yet.
        if (oldest == 0 || *start < oldestStart || (*start == oldestStart && *pid < oldest)) {
            oldest = *pid;
            oldestStart = *start;
        }
    }
    ::closedir(proc);
    return oldest;
}

}  // namespace tessarin
