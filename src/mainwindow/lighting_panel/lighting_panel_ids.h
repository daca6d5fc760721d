#pragma once

#include <array>

namespace tessarin {

inline constexpr int kBrightnessLabelId = 1172;
inline constexpr int kBrightnessSliderId = 1178;
inline constexpr int kSpeedLabelId = 1166;
inline constexpr int kSpeedSliderId = 1179;
inline constexpr int kDirectionLabelId = 1148;
inline constexpr int kDirectionFirstId = 1149;   // 255: leftwards, up, spreading
inline constexpr int kDirectionSecondId = 1150;  // 0: rightwards, down, gathering
inline constexpr int kLightingViewId = 1167;
inline constexpr int kBrushSetId = 1164;    // brush 0 adds keys
inline constexpr int kBrushClearId = 1165;  // brush 1 takes keys out
inline constexpr int kFillPatternId = 1207;
inline constexpr int kClearPatternId = 1156;
inline constexpr int kMediaKeysId = 1215;
inline constexpr std::array<int, 4> kReportRateIds = {1147, 1168, 1169, 1170};

inline constexpr std::array<int, 2> kBrightnessControls = {kBrightnessLabelId, kBrightnessSliderId};
inline constexpr std::array<int, 2> kSpeedControls = {kSpeedLabelId, kSpeedSliderId};
inline constexpr std::array<int, 3> kDirectionControls = {kDirectionLabelId, kDirectionFirstId,
                                                          kDirectionSecondId};
inline constexpr std::array<int, 8> kPatternTools = {
    1173, 1163, 1208, kBrushSetId, kBrushClearId, kFillPatternId, kClearPatternId, 1198};
// Shown whatever the view: the view switch, the multimedia keys switch and their labels.
inline constexpr std::array<int, 5> kAlwaysShown = {1171, kLightingViewId, kMediaKeysId, 1216,
                                                    1204};

}  // namespace tessarin
