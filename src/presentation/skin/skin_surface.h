#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include <filesystem>
#include <utility>

namespace tessarin {

// A picture prepared once; controls copy regions of it while drawing and never decode or scale.
// The surface is an area of `area` pixels (the picture's own size when empty) showing the
// picture from its top-left corner and black wherever the picture does not reach. Surfaces
// filled from the same file share one decoded picture.
struct SkinSurface {
    SkinSurface() = default;
    // A picture alone makes a surface of its own size.
    SkinSurface(QImage shown, QSize extent = {}) : picture(std::move(shown)), area(extent) {}

    QImage picture;  // null: the surface has no picture and draws nothing
    QSize area;

    bool HasPicture() const { return !picture.isNull(); }
    QSize Extent() const { return area.isEmpty() ? picture.size() : area; }
};

// The picture in the file (relative paths from the program folder) ready for a surface: opaque,
// any transparency already laid over black. Null when the file cannot be loaded.
QImage LoadSurfacePicture(const std::filesystem::path& picturePath);

// The surface becomes an area of (client width + 100) by (client height + 100) holding the
// prepared picture (which it shares).
void SetSurfacePicture(SkinSurface& surface, const QImage& prepared, QSize clientSize);

// The surface becomes a black area of (client width + 100) by (client height + 100) with the
// picture drawn on it 1:1 from the top-left corner. A relative path is taken from the program
// folder. When the picture cannot be loaded the surface is left without a picture and the
// result is false (callers for which the picture is essential end the program).
bool FillSurface(SkinSurface& surface, const std::filesystem::path& picturePath, QSize clientSize);

// Copies the part of the surface that begins at `origin` and has the size `size` to the
// painter's point 0,0. What lies outside the surface's area is left untouched; a surface
// without a picture draws nothing.
void DrawSurfacePart(QPainter& painter, const SkinSurface& surface, QPoint origin, QSize size);

}  // namespace tessarin
