/*
 * Maps a consumer code to its reaction through a constant table; with no state to change, the
 * lookup needs no lock.
 */
#include "device/events/consumer_codes.h"

#include <algorithm>
#include <array>

namespace tessarin {
namespace {

struct ConsumerCodeEntry {
    std::uint16_t code;
    ConsumerReaction reaction;
};

// The rows that give None have the same result as a code without a row. The array takes its size
// from the rows, so adding one needs no other change here.
constexpr std::array kConsumerCodes{
    ConsumerCodeEntry{kCodeToggleBank, ConsumerReaction::ToggleKeyBank},
    ConsumerCodeEntry{kCodeLightingChanged, ConsumerReaction::LightingChanged},
    ConsumerCodeEntry{kCodeProfileChanged, ConsumerReaction::ProfileChanged},
    ConsumerCodeEntry{0x1801, ConsumerReaction::None},
    ConsumerCodeEntry{0x1802, ConsumerReaction::None},
    ConsumerCodeEntry{0x1803, ConsumerReaction::None},
    ConsumerCodeEntry{0x1804, ConsumerReaction::None},
    ConsumerCodeEntry{kCodeIndicatorOff, ConsumerReaction::IndicatorOff},
    ConsumerCodeEntry{kCodeIndicatorOn, ConsumerReaction::IndicatorOn},
};

}  // namespace

ConsumerReaction ReactionToConsumerCode(std::uint16_t code) {
    // The first match wins, so a second row for the same code would have no effect. 0x0402 stops
    // at the third row; 0x0403 reaches the end and gives None.
    const auto entry = std::ranges::find(kConsumerCodes, code, &ConsumerCodeEntry::code);
    return entry != kConsumerCodes.end() ? entry->reaction : ConsumerReaction::None;
}

}  // namespace tessarin
