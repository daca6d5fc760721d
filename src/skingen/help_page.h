#pragma once

#include <string>

namespace tessarin::skingen {

// Help/index.html: every control of the main window, the tray menu, a second start and the
// command line, in plain HTML with inline CSS.
std::string HelpPage();

}  // namespace tessarin::skingen
