/*
 * Works out the dialog's top left corner from rectangles alone, either touching a corner of the
 * key or in the middle of the screen.
 */
#include "editors/key_dialog/dialog_placement.h"

namespace tessarin {

QPoint PlaceBesideKey(const QRect& key, QSize dialog, const QRect& screen) {
    // Window rectangles: right and bottom are one past the last pixel.
    const int left = key.left();
    const int top = key.top();
    // QRect::right() would give one pixel less than this sum.
    const int right = key.left() + key.width();
    const int bottom = key.top() + key.height();
    const int w = dialog.width();
    const int h = dialog.height();
    // For a key from 1800 to 1840 on a screen 1920 wide, a dialog 600 wide has 80 pixels on the
    // right and 1800 on the left, so it goes to 1800 - 600 = 1200.
    const bool roomRight = screen.left() + screen.width() - right >= w;
    const bool roomLeft = left - screen.left() >= w;
    const bool roomBelow = screen.top() + screen.height() - bottom >= h;
    const bool roomAbove = top - screen.top() >= h;
    if (roomRight && roomBelow) {
        return {right, bottom};
    }
    if (roomRight && roomAbove) {
        return {right, top - h};
    }
    if (roomLeft && roomBelow) {
        return {left - w, bottom};
    }
    if (roomLeft && roomAbove) {
        return {left - w, top - h};
    }
    return {right, bottom};
}

QPoint PlaceCentred(QSize dialog, const QRect& screen) {
    return {screen.left() + (screen.width() - dialog.width()) / 2,
            screen.top() + (screen.height() - dialog.height()) / 2};
}

}  // namespace tessarin
