/*
 * Makes pictures in one of two states: with a file and the size from its header, or with an image
 * already decoded. Image() takes a picture from the first state to the second, once. The image it
 * then holds has the logical size that Size() gave before, so areas worked out from the header
 * stay right.
 */
#include "presentation/skin/surface_picture.h"

#include <QPainter>

#include <cstdio>

#include "presentation/skin/picture_file.h"
#include "presentation/skin/picture_scale.h"

namespace tessarin {
namespace {

QImage Opaque(const QImage& picture) {
    if (!picture.hasAlphaChannel()) {
        return picture.convertToFormat(QImage::Format_RGB32);
    }
    QImage opaque(picture.size(), QImage::Format_RGB32);
    // Set before painting: with the same ratio on both images, drawing at 0,0 copies pixel for
    // pixel instead of scaling.
    opaque.setDevicePixelRatio(picture.devicePixelRatio());
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    return opaque;
}

QSize LogicalSize(const QImage& picture) {
    return picture.deviceIndependentSize().toSize();
}

}  // namespace

std::shared_ptr<SurfacePicture> SurfacePicture::Open(const std::filesystem::path& file) {
    return Open(file, SkinPictureScale());
}

std::shared_ptr<SurfacePicture> SurfacePicture::Open(const std::filesystem::path& file, int scale) {
    const QSize size = PictureFileSize(file);
    if (!size.isValid() || size.isEmpty()) {
        return nullptr;
    }
    auto picture = std::make_shared<SurfacePicture>();
    picture->file_ = file;
    picture->size_ = size;
    picture->scale_ = scale;
    return picture;
}

std::shared_ptr<SurfacePicture> SurfacePicture::Of(QImage decoded) {
    auto picture = std::make_shared<SurfacePicture>();
    picture->image_ = Opaque(decoded);
    picture->size_ = LogicalSize(picture->image_);
    picture->decoded_ = true;
    return picture;
}

const QImage& SurfacePicture::Image() {
    if (decoded_) {
        return image_;
    }
    // Set before the attempt, so a file that fails costs one try and one message and stays black
    // afterwards.
    decoded_ = true;
    const QImage read = LoadPictureFile(file_, scale_);
    // A null image has the logical size 0 by 0, which cannot equal size_ because Open refuses
    // empty sizes. One test thus catches a null image and one whose size differs from the
    // header's.
    if (LogicalSize(read) == size_) {
        image_ = Opaque(read);
        return image_;
    }
    std::fprintf(stderr, "tessarin: cannot decode %s; it is drawn black\n", file_.c_str());
    image_ = QImage(size_, QImage::Format_RGB32);
    image_.fill(Qt::black);
    return image_;
}

}  // namespace tessarin
