#include "presentation/skin/picture_file.h"

#include <QFile>
#include <QImageReader>

namespace tessarin {

QImage LoadPictureFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The decoder reads the file as it goes (no copy of the whole file) and takes the format
    // from the content.
    QImageReader reader(&file);
    return reader.read();
}

QSize PictureFileSize(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&file);
    return reader.canRead() ? reader.size() : QSize();
}

}  // namespace tessarin
