/*
 * Answers which controls a lighting mode has from fixed code ranges, and maps between offered mode
 * codes and the rows of a list. Code 0 marks an unused slot and gets no row.
 */
#include "device/lighting/lighting_modes.h"

#include <algorithm>

namespace tessarin {
namespace {

constexpr int kLastNumberedMode = 28;

bool InRange(int code, int first, int last) {
    return code >= first && code <= last;
}

}  // namespace

bool IsKnownLightingMode(int code) {
    return InRange(code, 1, kLastNumberedMode) || code == kPerKeyLightingMode;
}

bool Offers(const OfferedModes& offered, int code) {
    // Without the test for 0, an unused slot would make code 0 count as offered.
    return code != 0 && std::find(offered.begin(), offered.end(), code) != offered.end();
}

bool OffersPerKeyMode(const OfferedModes& offered) {
    return Offers(offered, kPerKeyLightingMode);
}

bool ModeHasBrightness(int code) {
    return IsKnownLightingMode(code);
}

bool ModeHasSpeed(int code) {
    // Of the known codes, this leaves out 5, 7, 25 and the per-key mode.
    return InRange(code, 1, 4) || code == 6 || InRange(code, 8, 24) || InRange(code, 26, 28);
}

bool ModeHasDirection(int code) {
    return InRange(code, 1, 4) || code == kVerticalLightingMode || code == 27 || code == 28;
}

bool ModeHasPatterns(int code) {
    return code == kPerKeyLightingMode;
}

// Rows close up over empty slots: offered codes 3, 0, 254 give row 0 for 3 and row 1 for 254.
void ModeTable::Fill(const OfferedModes& offered) {
    codes_.clear();
    for (const std::uint8_t code : offered) {
        if (code != 0) {
            codes_.push_back(code);
        }
    }
}

int ModeTable::RowFromCode(int code) const {
    const auto found = std::find(codes_.begin(), codes_.end(), code);
    return found == codes_.end() ? -1 : static_cast<int>(found - codes_.begin());
}

int ModeTable::CodeFromRow(int row) const {
    return row >= 0 && row < Rows() ? codes_[static_cast<std::size_t>(row)] : -1;
}

}  // namespace tessarin
