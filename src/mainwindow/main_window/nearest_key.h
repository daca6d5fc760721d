#pragma once

#include <QRect>

#include <optional>
#include <span>

namespace tessarin {

enum class ArrowDirection { Left, Right, Up, Down };

// The direction of a Qt::Key value; none for any key but the four arrows.
std::optional<ArrowDirection> ArrowOf(int qtKey);

// Where the arrow key leads from the key at `from` among the keys at `places`: to the nearest
// key in its direction that stands in the same row (left, right) or column (up, down), that is
// whose extent across the direction overlaps that of `from`; nearest along the direction first,
// then nearest across it, then first in `places`. -1 when no key stands there.
int NearestKey(std::span<const QRect> places, const QRect& from, ArrowDirection direction);

}  // namespace tessarin
