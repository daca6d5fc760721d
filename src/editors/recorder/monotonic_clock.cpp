#include <chrono>

#include "editors/recorder/macro_recorder.h"

namespace tessarin {

std::uint32_t MonotonicMilliseconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Wraps as a 32-bit tick count does; differences are taken modulo 2^32.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace tessarin
