#include "presentation/skin/surface_picture.h"

#include <QPainter>

#include <cstdio>

#include "presentation/skin/picture_file.h"

namespace tessarin {
namespace {

QImage Opaque(const QImage& picture) {
    if (!picture.hasAlphaChannel()) {
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    return opaque;
}

}  // namespace

std::shared_ptr<SurfacePicture> SurfacePicture::Open(const std::filesystem::path& file) {
    const QSize size = PictureFileSize(file);
    if (!size.isValid() || size.isEmpty()) {
        return nullptr;
    }
    auto picture = std::make_shared<SurfacePicture>();
    picture->file_ = file;
    picture->size_ = size;
    return picture;
}

std::shared_ptr<SurfacePicture> SurfacePicture::Of(QImage decoded) {
    auto picture = std::make_shared<SurfacePicture>();
    picture->image_ = Opaque(decoded);
    picture->size_ = picture->image_.size();
    picture->decoded_ = true;
    return picture;
}

const QImage& SurfacePicture::Image() {
    if (decoded_) {
        return image_;
    }
    decoded_ = true;
    const QImage read = LoadPictureFile(file_);
    if (read.size() == size_) {
        image_ = Opaque(read);
        return image_;
    }
    std::fprintf(stderr, "tessarin: cannot decode %s; it is drawn black\n", file_.c_str());
    image_ = QImage(size_, QImage::Format_RGB32);
    image_.fill(Qt::black);
    return image_;
}

}  // namespace tessarin
