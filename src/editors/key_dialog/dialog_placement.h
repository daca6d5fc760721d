#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tessarin {

// Where the dialog of the given size goes beside the key (screen coordinates, `screen` the
// available screen): right and below, right and above, left and below, left and above, the
// first that fits; right and below when none does.
QPoint PlaceBesideKey(const QRect& key, QSize dialog, const QRect& screen);

// The dialog centred on the screen, halves rounded towards zero.
QPoint PlaceCentred(QSize dialog, const QRect& screen);

}  // namespace tessarin
