/*
 * Ties surfaces to shared pictures and paints parts of them. Filling stores only a picture handle
 * and an area made from the client size; the decoding waits until Picture() is called, which
 * DrawSurfacePart does. Drawing reckons in logical pixels and changes to the picture's own pixels
 * only for the source rectangle.
 */
#include "presentation/skin/skin_surface.h"

#include <QRect>

#include "shell/app_paths.h"

namespace tessarin {
namespace {

constexpr int kSurfaceMargin = 100;

}  // namespace

const QImage& SkinSurface::Picture() const {
    // The result is a reference, so the empty case needs an image that outlives the call.
    static const QImage kNone;
    return source ? source->Image() : kNone;
}

std::shared_ptr<SurfacePicture> OpenSurfacePicture(const std::filesystem::path& picturePath) {
    return SurfacePicture::Open(GetAppPaths().programFolder / picturePath);
}

void SetSurfacePicture(SkinSurface& surface, std::shared_ptr<SurfacePicture> picture,
                       QSize clientSize) {
    surface.source = std::move(picture);
    // A negative side counts as 0 before the margin is added: -1 by 50 gives 100 by 150. The area
    // is therefore not empty, and Extent() does not fall back to the picture's size.
    surface.area = clientSize.expandedTo(QSize(0, 0)) + QSize(kSurfaceMargin, kSurfaceMargin);
}

bool FillSurface(SkinSurface& surface, const std::filesystem::path& picturePath, QSize clientSize) {
    std::shared_ptr<SurfacePicture> picture = OpenSurfacePicture(picturePath);
    if (!picture) {
        surface = SkinSurface();
        return false;
    }
    SetSurfacePicture(surface, std::move(picture), clientSize);
    return true;
}

void DrawSurfacePart(QPainter& painter, const SkinSurface& surface, QPoint origin, QSize size) {
    if (!surface.HasPicture()) {
        return;
    }
    const QRect wanted(origin, size);
    const QRect inArea = wanted.intersected(QRect(QPoint(0, 0), surface.Extent()));
    const QImage& picture = surface.Picture();
    // With an area of 200 by 200 and a picture of 150 by 200, a part of 100 by 20 at 100,0 lies
    // wholly in the area, but only its left 50 pixels are in the picture. Black is painted under
    // the whole part, then the picture over those 50.
    const QRect inPicture = inArea.intersected(QRect(QPoint(0, 0), surface.source->Size()));
    if (inPicture != inArea) {
        painter.fillRect(inArea.translated(-origin), Qt::black);
    }
    if (inPicture.isEmpty()) {
        return;
    }
    // The picture's own pixels of the part; a picture of another ratio than the target's
    // (a screen of ratio 1.5) is scaled smoothly.
    const qreal ratio = picture.devicePixelRatio();
    const QRectF pixels(inPicture.x() * ratio, inPicture.y() * ratio, inPicture.width() * ratio,
                        inPicture.height() * ratio);
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    const bool rescaled =
        painter.device() != nullptr && painter.device()->devicePixelRatio() != ratio;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth || rescaled);
    painter.drawImage(QRectF(inPicture.translated(-origin)), picture, pixels);
    // The painter is the caller's, so its hint goes back to what it was.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

}  // namespace tessarin
