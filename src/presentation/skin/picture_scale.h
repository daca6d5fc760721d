#pragma once

namespace tessarin {

// The skin's pictures are drawn from their @2x files on screens of this device pixel ratio or
// more, and from their own files below it.
inline constexpr double kDoubleScaleRatio = 1.5;

// 2 for a device pixel ratio of kDoubleScaleRatio or more, 1 otherwise.
int PictureScaleFor(double devicePixelRatio);

// The scale of every skin picture of the process: decided from the application's device pixel
// ratio (that of its sharpest screen) the first time it is asked, and traced then.
int SkinPictureScale();

}  // namespace tessarin
