#pragma once

#include <QImage>

#include <filesystem>

namespace tessarin {

// The file that holds the picture drawn at twice the size: <stem>@2x.png beside it, whatever
// the type of the file itself.
std::filesystem::path DoubleScaleFile(const std::filesystem::path& path);

// The picture in the file at the scale (1 or 2), sized in logical pixels: at scale 2 the
// picture of its @2x file, with device pixel ratio 2, when that file decodes to exactly twice
// the file's size; otherwise the file's own picture. Pictures are decoded by the format their
// content holds whatever their names (BMP, JPEG, GIF, PNG...). A null image when the file
// itself cannot be opened, read or decoded.
QImage LoadPictureFile(const std::filesystem::path& path, int scale);

// The same at the scale of the skin's pictures (SkinPictureScale).
QImage LoadPictureFile(const std::filesystem::path& path);

// The file's own picture, one pixel a logical pixel, whatever the scale (masks are read so).
QImage ReadPictureFile(const std::filesystem::path& path);

// The size the file's header gives, read without decoding the picture; an invalid size when the
// file cannot be opened or its header names no picture of a known format.
QSize PictureFileSize(const std::filesystem::path& path);

}  // namespace tessarin
