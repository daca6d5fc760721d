#pragma once

#include <QString>

#include <cstdint>

#include "model/keys/key_identity.h"

namespace tessarin {

// The texts of a row's cells: the key's name, the arrow of a press ("↓") or of a release
// ("  ↑") and the delay in decimal.
QString KeyCellText(KeyId keyId);
QString ActionCellText(std::uint16_t release);
QString DelayCellText(std::uint32_t delay);

inline constexpr int kActionChoiceCount = 2;

}  // namespace tessarin
