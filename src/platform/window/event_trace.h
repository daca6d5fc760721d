#pragma once

#include <string_view>

namespace tessarin {

// With TESSARIN_TRACE=1 in the environment, one line per observable event of the desktop
// program (window shown or hidden, tray icon, message box) goes to standard error, so that a
// test can follow a running instance. Off otherwise.
bool TraceEnabled();
void TraceEvent(std::string_view line);

}  // namespace tessarin
