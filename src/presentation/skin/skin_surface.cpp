#include "presentation/skin/skin_surface.h"

#include <QPainter>

#include "presentation/skin/picture_file.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

constexpr int kSurfaceMargin = 100;

}  // namespace

bool FillSurface(SkinSurface& surface, const std::filesystem::path& picturePath, QSize clientSize) {
    const QImage picture = LoadPictureFile(GetAppPaths().programFolder / picturePath);
    if (picture.isNull()) {
        surface.picture = QImage();
        return false;
    }
    QImage area(clientSize.expandedTo(QSize(0, 0)) + QSize(kSurfaceMargin, kSurfaceMargin),
                QImage::Format_RGB32);
    area.fill(Qt::black);
    QPainter painter(&area);
    painter.drawImage(QPoint(0, 0), picture);
    painter.end();
    surface.picture = std::move(area);
    return true;
}

}  // namespace tessarin
