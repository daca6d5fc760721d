#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "model/keys/key_identity.h"
#include "model/profile/profile_image.h"

namespace tessarin {

// The texts of a row's cells: the key's name, the arrow of a press ("↓") or of a release
// ("  ↑") and the delay in decimal.
QString KeyCellText(KeyId keyId);
QString ActionCellText(std::uint16_t release);
QString DelayCellText(std::uint32_t delay);

inline constexpr int kActionChoiceCount = 2;

// The words of a row's name as screen readers read it, in one language.
struct RowNameWords {
    std::u16string press;
    std::u16string release;
    std::u16string delayFormat;  // with one number placeholder
};
RowNameWords LoadRowNameWords(int languageIndex);

// The row (numbered from 0) as one phrase: "1. Q press, 20 ms".
QString ActionRowName(int row, const MacroAction& action, const RowNameWords& words);

}  // namespace tessarin
