#pragma once

namespace tessarin {

// Where the knob's centre runs in a skin slider picture: from `left` (the minimum) to `right`
// (the maximum), one tick for each value between them at equal distances.
struct SliderTrack {
    double left = 0;
    double right = 0;
};

// The track of a slider picture of the size. The knob is six pixels lower than the picture and
// stops one pixel short of either edge, so the track is inset by half the knob and one pixel.
constexpr SliderTrack SliderTrackOf(int width, int height) {
    const double inset = (height - 6) / 2.0 + 1;
    return {inset, width - inset};
}

// The value of the tick nearest to `x` on the track; the ends for positions beyond them.
constexpr int NearestTick(const SliderTrack& track, double x, int minimum, int maximum) {
    if (maximum <= minimum || track.right <= track.left) {
        return minimum;
    }
    const double ticks = (x - track.left) / (track.right - track.left) * (maximum - minimum);
    if (ticks <= 0) {
        return minimum;
    }
    const int nearest = minimum + static_cast<int>(ticks + 0.5);
    return nearest > maximum ? maximum : nearest;
}

}  // namespace tessarin
