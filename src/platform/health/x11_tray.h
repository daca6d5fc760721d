#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessarin {

// Whether a local X11 display has a system tray: an owner of the selection
// _NET_SYSTEM_TRAY_S<screen>. Speaks the X protocol over the display's Unix socket
// (/tmp/.X11-unix/X<n>), with the MIT-MAGIC-COOKIE-1 of `xauthority` when it has one.
struct X11Tray {
    bool reached = false;  // the display answered
    bool tray = false;
    std::string error;  // why the display was not reached
};

X11Tray FindX11Tray(std::string_view display, const std::filesystem::path& xauthority);

// $XAUTHORITY, else ~/.Xauthority.
std::filesystem::path DefaultXauthorityFile();

}  // namespace tessarin
