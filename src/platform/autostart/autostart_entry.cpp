/*
 * Finds out and changes whether the desktop session launches the program, by reading, writing and
 * removing desktop entry files. A user entry decides alone when present; otherwise the first
 * system folder holding one does. A change first works out what the system entry gives by itself,
 * then removes the user's entry if that already matches or writes one that overrides it. Nothing
 * is cached between calls, so each sees the files as they are.
 */
#include "platform/autostart/autostart_entry.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/system/atomic_file.h"
#include "platform/system/environment.h"

namespace tessarin {
namespace {

std::filesystem::path AbsoluteOr(const std::optional<std::string>& value,
                                 const std::filesystem::path& fallback) {
    // A relative path is treated like an unset variable.
    if (value && std::filesystem::path(*value).is_absolute()) {
        return *value;
    }
    return fallback;
}

// The value of `key` in the [Desktop Entry] group; nothing when the file or key is missing.
std::optional<std::string> DesktopEntryValue(const std::filesystem::path& file,
                                             std::string_view key) {
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    bool inGroup = false;
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends would otherwise fail the comparisons with the group name and
        // the values.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with('[')) {
            // Any other group header switches this off again, so keys of later groups are not
            // mistaken for the entry's own.
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inGroup || equals == std::string::npos) {
            continue;
        }
        std::string_view name = std::string_view(line).substr(0, equals);
        // Spaces around the equals sign are dropped: "Hidden = true" yields the name "Hidden" and
        // the value "true". The first matching key wins.
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        if (name == key) {
            std::string_view value = std::string_view(line).substr(equals + 1);
            while (!value.empty() && value.front() == ' ') {
                value.remove_prefix(1);
            }
            return std::string(value);
        }
    }
    return std::nullopt;
}

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    // The overload with an error code makes a path that cannot be examined count as missing
    // instead of throwing.
    return std::filesystem::is_regular_file(file, error);
}

bool EntryStartsProgram(const std::filesystem::path& file) {
    // A missing key compares unequal to either text, so an entry with neither key starts the
    // program.
    return DesktopEntryValue(file, "Hidden") != "true" &&
           DesktopEntryValue(file, "X-GNOME-Autostart-enabled") != "false";
}

std::optional<std::filesystem::path> SystemEntry(const AutostartFolders& folders) {
    for (const std::filesystem::path& folder : folders.system) {
        if (Exists(folder / kAutostartEntryName)) {
            return folder / kAutostartEntryName;
        }
    }
    return std::nullopt;
}

bool WriteEntry(const AutostartFolders& folders, const std::string& text, std::string& error) {
    std::error_code created;
    std::filesystem::create_directories(folders.user, created);
    if (created) {
        error = "cannot create " + folders.user.string() + ": " + created.message();
        return false;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteFileAtomically(folders.user / kAutostartEntryName, {{bytes, text.size()}}, &error);
}

bool RemoveEntry(const AutostartFolders& folders, std::string& error) {
    std::error_code removed;
    // Removing a file that is not there sets no error, so asking for a state that already holds
    // succeeds.
    std::filesystem::remove(folders.user / kAutostartEntryName, removed);
    if (removed) {
        error = "cannot remove " + (folders.user / kAutostartEntryName).string() + ": " +
                removed.message();
        return false;
    }
    return true;
}

}  // namespace

AutostartFolders DefaultAutostartFolders() {
    AutostartFolders folders;
    folders.user =
        AbsoluteOr(EnvironmentValue("XDG_CONFIG_HOME"), HomeFolder() / ".config") / "autostart";
    std::stringstream dirs(EnvironmentValue("XDG_CONFIG_DIRS").value_or("/etc/xdg"));
    std::string dir;
    // Order is kept, as earlier folders take precedence: "/a:b:/c" gives /a/autostart and
    // /c/autostart, the relative "b" being skipped.
    while (std::getline(dirs, dir, ':')) {
        if (std::filesystem::path(dir).is_absolute()) {
            folders.system.push_back(std::filesystem::path(dir) / "autostart");
        }
    }
    if (folders.system.empty()) {
        folders.system.push_back("/etc/xdg/autostart");
    }
    return folders;
}

bool IsAutostartEnabled(const AutostartFolders& folders) {
    const std::filesystem::path userEntry = folders.user / kAutostartEntryName;
    if (Exists(userEntry)) {
        return EntryStartsProgram(userEntry);
    }
    const auto systemEntry = SystemEntry(folders);
    return systemEntry && EntryStartsProgram(*systemEntry);
}

bool SetAutostartEnabled(const AutostartFolders& folders, bool enabled,
                         const std::filesystem::path& program, std::string& error) {
    const auto systemEntry = SystemEntry(folders);
    const bool systemStarts = systemEntry && EntryStartsProgram(*systemEntry);
    // With the user's entry gone the system's result shows through, which is the state asked for.
    // A system entry that is itself hidden counts as not starting, so turning on then goes on to
    // write a full user entry.
    if (enabled == systemStarts) {
        return RemoveEntry(folders, error);
    }
    if (!enabled) {
        // Reached only when a system entry would start the program; the hidden user entry of the
        // same name masks it.
        return WriteEntry(folders,
                          "[Desktop Entry]\nType=Application\nName=Tessarin\nHidden=true\n", error);
    }
    const std::string exec = DesktopExecArgument(program);
    // Checked before anything is written, so a refused path leaves the existing entry alone.
    if (exec.empty()) {
        error = "the program's path cannot be written into a desktop entry";
        return false;
    }
    return WriteEntry(folders,
                      "[Desktop Entry]\nType=Application\nName=Tessarin\nExec=" + exec +
                          " /Start\nIcon=tessarin\nTerminal=false\nNoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n",
                      error);
}

std::string DesktopExecArgument(const std::filesystem::path& program) {
    const std::string path = program.string();
    if (path.empty()) {
        return {};
    }
    // Quoting of the Exec key, then the escapes of every string value (\ becomes \\).
    std::string quoted = "\"";
    for (const char c : path) {
        // The cast matters where char is signed: bytes of UTF-8 letters would be negative there
        // and be refused as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return {};
        }
        // A dollar sign ends up behind two backslashes: reading the string value turns them into
        // one, and the Exec quoting then uses that one up. A backslash becomes four for the same
        // reason, and a percent sign is doubled because Exec uses it for field codes.
        if (c == '"' || c == '`' || c == '$') {
            quoted += "\\\\";
        } else if (c == '\\') {
            quoted += "\\\\\\";
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace tessarin
