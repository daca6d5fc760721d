#pragma once

#include <QImage>

namespace tessarin::skingen {

// The focus frame the program draws around the focused control, as a nine-patch of 6-pixel
// corners: a transparent 24 by 24 picture with a 2-pixel ring in the focus colour.
inline constexpr int kFocusFrameSize = 24;
inline constexpr int kFocusFrameCorner = 6;
inline constexpr int kFocusFrameWidth = 2;
QImage PaintFocusFrame(int scale);

}  // namespace tessarin::skingen
