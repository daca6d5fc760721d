/*
 * Writes prefixed trace lines to standard error when the environment asks for it, a choice read
 * once at first use.
 */
#include "platform/window/event_trace.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tessarin {

bool TraceEnabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("TESSARIN_TRACE");
        return value != nullptr && std::string_view(value) == "1";
    }();
    return enabled;
}

void TraceEvent(std::string_view line) {
    if (!TraceEnabled()) {
        return;
    }
    // Put together first so that prefix, text and newline go out in one write.
    std::string text = "tessarin: ";
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace tessarin
