#include "presentation/skin/skin_surface.h"

#include <QRect>

#include "presentation/skin/picture_file.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

constexpr int kSurfaceMargin = 100;

QImage OverBlack(const QImage& picture) {
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    QPainter painter(&opaque);
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    return opaque;
}

}  // namespace

QImage LoadSurfacePicture(const std::filesystem::path& picturePath) {
    const QImage picture = LoadPictureFile(GetAppPaths().programFolder / picturePath);
    if (picture.isNull()) {
        return {};
    }
    // Opaque pictures (every JPEG) are kept as decoded, without a copy.
    return picture.hasAlphaChannel() ? OverBlack(picture)
                                     : picture.convertToFormat(QImage::Format_RGB32);
}

void SetSurfacePicture(SkinSurface& surface, const QImage& prepared, QSize clientSize) {
    surface.picture = prepared;
    surface.area = clientSize.expandedTo(QSize(0, 0)) + QSize(kSurfaceMargin, kSurfaceMargin);
}

bool FillSurface(SkinSurface& surface, const std::filesystem::path& picturePath, QSize clientSize) {
    const QImage prepared = LoadSurfacePicture(picturePath);
    if (prepared.isNull()) {
        surface = SkinSurface();
        return false;
    }
    SetSurfacePicture(surface, prepared, clientSize);
    return true;
}

void DrawSurfacePart(QPainter& painter, const SkinSurface& surface, QPoint origin, QSize size) {
    if (!surface.HasPicture()) {
        return;
    }
    const QRect wanted(origin, size);
    const QRect inArea = wanted.intersected(QRect(QPoint(0, 0), surface.Extent()));
    const QRect inPicture = inArea.intersected(surface.picture.rect());
    if (inPicture != inArea) {
        painter.fillRect(inArea.translated(-origin), Qt::black);
    }
    if (!inPicture.isEmpty()) {
        painter.drawImage(inPicture.topLeft() - origin, surface.picture, inPicture);
    }
}

}  // namespace tessarin
