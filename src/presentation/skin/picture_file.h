#pragma once

#include <QImage>

#include <filesystem>

namespace tessarin {

// The picture in the file, read whole into memory and decoded by the format it holds (BMP,
// JPEG, GIF, PNG...). A null image when the file cannot be opened, read or decoded.
QImage LoadPictureFile(const std::filesystem::path& path);

}  // namespace tessarin
