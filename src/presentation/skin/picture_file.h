#pragma once

#include <QImage>

#include <filesystem>

namespace tessarin {

// The picture in the file, decoded by the format its content holds whatever its name (BMP,
// JPEG, GIF, PNG...). A null image when the file cannot be opened, read or decoded.
QImage LoadPictureFile(const std::filesystem::path& path);

}  // namespace tessarin
