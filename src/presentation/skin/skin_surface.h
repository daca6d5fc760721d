#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include <filesystem>
#include <memory>
#include <utility>

#include "presentation/skin/surface_picture.h"

namespace tessarin {

// A picture prepared once; controls copy regions of it while drawing and never scale it. The
// surface is an area of `area` logical pixels (the picture's own size when empty) showing the
// picture from its top-left corner and black wherever the picture does not reach. Surfaces
// filled from the same file share one picture, decoded when it is first drawn or prepared, at
// the skin's picture scale.
struct SkinSurface {
    SkinSurface() = default;
    // A picture alone makes a surface of its own size.
    SkinSurface(QImage shown, QSize extent = {})
        : source(shown.isNull() ? nullptr : SurfacePicture::Of(std::move(shown))), area(extent) {}

    std::shared_ptr<SurfacePicture> source;  // null: the surface has no picture, draws nothing
    QSize area;

    bool HasPicture() const { return source != nullptr; }
    QSize Extent() const { return area.isEmpty() && source ? source->Size() : area; }
    // The decoded picture (decoding it the first time); null without a picture.
    const QImage& Picture() const;
};

// The picture in the file (relative paths from the program folder) for a surface, its header
// read and its decoding left for later. Null when the header check fails.
std::shared_ptr<SurfacePicture> OpenSurfacePicture(const std::filesystem::path& picturePath);

// The surface becomes an area of (client width + 100) by (client height + 100) holding the
// picture (which it shares).
void SetSurfacePicture(SkinSurface& surface, std::shared_ptr<SurfacePicture> picture,
                       QSize clientSize);

// The surface becomes a black area of (client width + 100) by (client height + 100) with the
// picture drawn on it 1:1 from the top-left corner. A relative path is taken from the program
// folder. When the picture cannot be loaded the surface is left without a picture and the
// result is false (callers for which the picture is essential end the program).
bool FillSurface(SkinSurface& surface, const std::filesystem::path& picturePath, QSize clientSize);

// Copies the part of the surface that begins at `origin` and has the size `size` (logical
// pixels) to the painter's point 0,0; a picture of scale 2 gives the part its own pixels. What
// lies outside the surface's area is left untouched; a surface without a picture draws nothing.
void DrawSurfacePart(QPainter& painter, const SkinSurface& surface, QPoint origin, QSize size);

}  // namespace tessarin
