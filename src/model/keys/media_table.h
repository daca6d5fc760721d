#pragma once

#include <array>
#include <string_view>

#include "model/keys/key_identity.h"

namespace tessarin {

// The eighteen multimedia functions in the order the editors offer them; the media index is
// the parameter of a multimedia assignment.
struct MediaFunction {
    std::uint16_t consumerUsage = 0;
    KeyId keyId = 0;
    std::string_view nameKey;
    DeviceKeyCode deviceKeyCode = 0;
};

inline constexpr std::size_t kMediaFunctionCount = 18;
const std::array<MediaFunction, kMediaFunctionCount>& MediaTable();

}  // namespace tessarin
