#pragma once

#include <optional>
#include <string>

namespace tessarin::pellix {

enum class BackendKind { Hidraw, Sim };

struct BackendChoice {
    BackendKind kind = BackendKind::Hidraw;
    std::string socketPath;  // sim only; empty means the simulator's default socket
};

// Reads the value of TESSARIN_DEVICE (null when unset): "" or "hidraw" -> real keyboards,
// "sim" -> the simulator at its default socket, "sim:PATH" -> the simulator at PATH. Nothing
// for any other value.
std::optional<BackendChoice> ChooseBackend(const char* value);

}  // namespace tessarin::pellix
