#include "presentation/skin/picture_file.h"

#include <QFile>
#include <QImageReader>

namespace tessarin {
namespace {

// Runs `use` on a reader of the file, which takes the format from the content and reads the file
// as it goes (no copy of the whole file); `fallback` when the file is no regular file or cannot
// be opened.
template <typename Result, typename Use>
Result WithPictureReader(const std::filesystem::path& path, Result fallback, Use use) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return fallback;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return fallback;
    }
    QImageReader reader(&file);
    return use(reader);
}

}  // namespace

QImage LoadPictureFile(const std::filesystem::path& path) {
    return WithPictureReader(path, QImage(), [](QImageReader& reader) { return reader.read(); });
}

QSize PictureFileSize(const std::filesystem::path& path) {
    return WithPictureReader(path, QSize(), [](QImageReader& reader) {
        return reader.canRead() ? reader.size() : QSize();
    });
}

}  // namespace tessarin
