#pragma once

#include <QImage>

#include <filesystem>

namespace tessarin {

// The picture in the file, decoded by the format its content holds whatever its name (BMP,
// JPEG, GIF, PNG...). A null image when the file cannot be opened, read or decoded.
QImage LoadPictureFile(const std::filesystem::path& path);

// The size the file's header gives, read without decoding the picture; an invalid size when the
// file cannot be opened or its header names no picture of a known format.
QSize PictureFileSize(const std::filesystem::path& path);

}  // namespace tessarin
