#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "device/commands/device_status.h"

namespace tessarin {

inline constexpr std::uint8_t kDefaultLightingMode = 1;
inline constexpr std::uint8_t kPerKeyLightingMode = 254;
inline constexpr std::uint8_t kRadiateLightingMode = 3;    // its own direction pictures
inline constexpr std::uint8_t kVerticalLightingMode = 15;  // its own direction pictures

using OfferedModes = std::array<std::uint8_t, kOfferedModeCount>;

// Codes 1 to 28 and the per-key mode: the ones the lighting writes. Any other code the
// keyboard offers is listed but never written.
bool IsKnownLightingMode(int code);
bool OffersPerKeyMode(const OfferedModes& offered);
bool Offers(const OfferedModes& offered, int code);

// Which controls a mode has.
bool ModeHasBrightness(int code);
bool ModeHasSpeed(int code);
bool ModeHasDirection(int code);
bool ModeHasPatterns(int code);

// The mode list as shown: one row per non-zero offered code, in slot order.
class ModeTable {
  public:
    void Fill(const OfferedModes& offered);
    void Clear() { codes_.clear(); }
    int Rows() const { return static_cast<int>(codes_.size()); }
    // The first row with the code, or -1.
    int RowFromCode(int code) const;
    // The row's code, or -1 for a row outside the table.
    int CodeFromRow(int row) const;
    const std::vector<std::uint8_t>& Codes() const { return codes_; }

  private:
    std::vector<std::uint8_t> codes_;
};

}  // namespace tessarin
