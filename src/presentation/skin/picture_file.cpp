#include "presentation/skin/picture_file.h"

#include <QFile>
#include <QImageReader>

#include "presentation/skin/picture_scale.h"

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

// The @2x picture when its header gives exactly twice `size` and it decodes; null otherwise.
QImage ReadDoubleScale(const std::filesystem::path& path, QSize size) {
    QImage picture = WithPictureReader(DoubleScaleFile(path), QImage(), [&](QImageReader& reader) {
        return reader.canRead() && reader.size() == size * 2 ? reader.read() : QImage();
    });
    if (picture.size() != size * 2) {
        return QImage();
    }
    picture.setDevicePixelRatio(2);
    return picture;
}

}  // namespace

std::filesystem::path DoubleScaleFile(const std::filesystem::path& path) {
    return path.parent_path() / (path.stem().string() + "@2x.png");
}

QImage LoadPictureFile(const std::filesystem::path& path, int scale) {
    if (scale >= 2) {
        const QSize size = PictureFileSize(path);
        if (size.isValid()) {
            QImage doubled = ReadDoubleScale(path, size);
            if (!doubled.isNull()) {
                return doubled;
            }
        }
    }
    return ReadPictureFile(path);
}

QImage LoadPictureFile(const std::filesystem::path& path) {
    return LoadPictureFile(path, SkinPictureScale());
}

QImage ReadPictureFile(const std::filesystem::path& path) {
    QImage picture =
        WithPictureReader(path, QImage(), [](QImageReader& reader) { return reader.read(); });
    // The reader takes a ratio from an "@2x" in the name; this is the file's own picture.
    picture.setDevicePixelRatio(1);
    return picture;
}

QSize PictureFileSize(const std::filesystem::path& path) {
    return WithPictureReader(path, QSize(), [](QImageReader& reader) {
        return reader.canRead() ? reader.size() : QSize();
    });
}

}  // namespace tessarin
