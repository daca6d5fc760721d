#pragma once

namespace tessarin {

// Whether a window's mask (QWidget::setMask) cuts the window itself to its shape, as X11's
// shape extension does, or only limits where it takes input, as on Wayland. Where it does not
// cut, a shaped window paints only inside its mask on a translucent background.
bool MaskCutsWindow();

}  // namespace tessarin
