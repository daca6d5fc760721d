#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessarin::cli {

// What `tessarinctl lighting` was asked: the profile to show and the changes to make.
struct LightingRequest {
    std::optional<int> profile;  // 0 to 2; the active profile when not given
    bool json = false;
    bool reset = false;
    std::optional<std::uint8_t> mode;
    std::optional<std::uint8_t> brightness;
    std::optional<std::uint8_t> speed;
    std::optional<std::uint8_t> direction;
    std::optional<std::uint8_t> pattern;
    std::optional<bool> mediaKeysDisabled;
    std::optional<std::uint8_t> reportRate;

    bool ChangesSomething() const;
};

// The request of the command's arguments, or the one-line reason it is wrong in `error`.
std::optional<LightingRequest> ParseLightingRequest(const std::vector<std::string>& arguments,
                                                    std::string& error);

}  // namespace tessarin::cli
