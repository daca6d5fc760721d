#pragma once

#include <QImage>
#include <QSize>

#include <filesystem>

namespace tessarin {

// A picture prepared once; controls copy regions of it while drawing and never decode or scale.
struct SkinSurface {
    QImage picture;  // null: the surface has no picture and draws nothing

    bool HasPicture() const { return !picture.isNull(); }
};

// The surface becomes a black area of (client width + 100) by (client height + 100) with the
// picture drawn on it 1:1 from the top-left corner. A relative path is taken from the program
// folder. When the picture cannot be loaded the surface is left without a picture and the
// result is false (callers for which the picture is essential end the program).
bool FillSurface(SkinSurface& surface, const std::filesystem::path& picturePath, QSize clientSize);

}  // namespace tessarin
