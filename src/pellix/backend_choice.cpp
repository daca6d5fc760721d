/*
 * Turns a setting's text into a backend kind and socket path, matching case exactly and refusing
 * unknown values.
 */
#include "pellix/backend_choice.h"

#include <string_view>

namespace tessarin::pellix {

std::optional<BackendChoice> ChooseBackend(const char* value) {
    // A string_view must not be built from null, so null becomes empty text.
    std::string_view text = value == nullptr ? std::string_view{} : std::string_view{value};
    if (text.empty() || text == "hidraw") {
        return BackendChoice{};
    }
    if (text == "sim") {
        return BackendChoice{.kind = BackendKind::Sim, .socketPath = {}};
    }
    constexpr std::string_view kSimPrefix = "sim:";
    // A bare "sim:" has no path and is refused.
    if (text.starts_with(kSimPrefix) && text.size() > kSimPrefix.size()) {
        return BackendChoice{.kind = BackendKind::Sim,
                             .socketPath = std::string(text.substr(kSimPrefix.size()))};
    }
    return std::nullopt;
}

}  // namespace tessarin::pellix
