#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin {

// Where desktop sessions look for autostart entries: the user's folder
// ($XDG_CONFIG_HOME/autostart) first, then the system's ($XDG_CONFIG_DIRS, each with
// /autostart; /etc/xdg/autostart by default). An entry in the user's folder hides the
// system's entry of the same name.
struct AutostartFolders {
    std::filesystem::path user;
    std::vector<std::filesystem::path> system;
};

AutostartFolders DefaultAutostartFolders();

inline constexpr char kAutostartEntryName[] = "tessarin.desktop";

// Whether the session starts the program at login: the user's entry decides when there is
// one (off when it says Hidden=true or X-GNOME-Autostart-enabled=false), else the first
// system entry found.
bool IsAutostartEnabled(const AutostartFolders& folders);

// Turns starting with the session on or off by writing or removing the user's entry (written
// atomically): on with a system entry removes the user's entry, on without one writes an
// entry that starts `program` with /Start; off with a system entry writes an entry with
// Hidden=true, off without one removes the user's entry. False with a reason when the entry
// cannot be written or removed; the entry is then as it was.
bool SetAutostartEnabled(const AutostartFolders& folders, bool enabled,
                         const std::filesystem::path& program, std::string& error);

// The program as the Exec key of a desktop entry wants it: quoted, with ", `, $ and the
// backslash escaped, % doubled. Empty when the path holds a control character.
std::string DesktopExecArgument(const std::filesystem::path& program);

}  // namespace tessarin
