#include "model/keys/consumer_usage_table.h"

namespace tessarin {
namespace {

constexpr std::array<std::uint16_t, 18> kConsumerUsages = {
    0x0E9,  // volume up
    0x0EA,  // volume down
    0x183, 0x18A, 0x192, 0x194, 0x221, 0x223, 0x224, 0x225, 0x226, 0x227, 0x22A,
    0x0E2,  // mute
    0x0CD,  // play/pause
    0x0B7,  // stop
    0x0B6,  // previous track
    0x0B5,  // next track
};

}  // namespace

const std::array<std::uint16_t, 18>& ConsumerUsageTable() {
    return kConsumerUsages;
}

}  // namespace tessarin
