/*
 * Finds the key an arrow key leads to, using nothing but the rectangles of the keys. ArrowOf turns
 * a Qt key into a direction; NearestKey then drops the keys outside the row or column, measures
 * the rest from centre to centre and keeps the best. Nothing is stored between calls.
 */
#include "mainwindow/main_window/nearest_key.h"

#include <Qt>

#include <cmath>
#include <limits>

namespace tessarin {
namespace {

struct Offset {
    double along;   // towards the direction, from centre to centre
    double across;  // from the line through the centre of `from`, either side
};

bool IsHorizontal(ArrowDirection direction) {
    return direction == ArrowDirection::Left || direction == ArrowDirection::Right;
}

// Turns the step so that `along` is positive in the direction of travel. From centre (10, 10) to
// (40, 14), Right gives along 30 and across 4, while Left gives along -30. Up negates y because y
// grows downwards.
Offset OffsetOf(const QRectF& from, const QRectF& to, ArrowDirection direction) {
    const QPointF step = to.center() - from.center();
    switch (direction) {
        case ArrowDirection::Left:
            return {-step.x(), std::abs(step.y())};
        case ArrowDirection::Right:
            return {step.x(), std::abs(step.y())};
        case ArrowDirection::Up:
            return {-step.y(), std::abs(step.x())};
        case ArrowDirection::Down:
            break;
    }
    return {step.y(), std::abs(step.x())};
}

// Whether the two share a row (horizontal moves) or a column (vertical moves).
bool InLine(const QRect& from, const QRect& to, ArrowDirection direction) {
    if (IsHorizontal(direction)) {
        // QRect's bottom() is the last row inside: top 0 and height 10 give 9, so a key starting
        // at 10 does not share the row.
        return to.top() <= from.bottom() && to.bottom() >= from.top();
    }
    return to.left() <= from.right() && to.right() >= from.left();
}

}  // namespace

std::optional<ArrowDirection> ArrowOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return ArrowDirection::Left;
        case Qt::Key_Right:
            return ArrowDirection::Right;
        case Qt::Key_Up:
            return ArrowDirection::Up;
        case Qt::Key_Down:
            return ArrowDirection::Down;
        default:
            return std::nullopt;
    }
}

int NearestKey(std::span<const QRect> places, const QRect& from, ArrowDirection direction) {
    int best = -1;
    Offset bestOffset{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const QRect& place = places[i];
        if (!InLine(from, place, direction)) {
            continue;
        }
        const Offset offset = OffsetOf(from, place, direction);
        // This also drops the starting key itself, whose distance is 0, so `places` may contain
        // it.
        if (offset.along < 1) {
            continue;  // not beyond the centre of `from`
        }
        if (offset.along < bestOffset.along ||
            (offset.along == bestOffset.along && offset.across < bestOffset.across)) {
            best = static_cast<int>(i);
            bestOffset = offset;
        }
    }
    return best;
}

}  // namespace tessarin
