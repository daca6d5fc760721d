#include "presentation/skin/base_dialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <string>
#include <utility>

#include "common/text.h"
#include "platform/window/window_shape.h"
#include "presentation/skin/mask_region.h"
#include "presentation/skin/picture_file.h"
#include "presentation/skin/picture_scale.h"

namespace tessarin {
namespace {

// An opaque picture (every JPEG) is painted as decoded, without a converted copy. A file that
// passed its header check but does not decode is painted black.
QImage PaintablePicture(const QImage& decoded, QSize headerSize) {
    if (decoded.deviceIndependentSize().toSize() != headerSize) {
        QImage black(headerSize, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

}  // namespace

CBaseDialog::CBaseDialog(std::filesystem::path skinFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      skinFile_(std::move(skinFile)),
      skinFolder_(skinFile_.parent_path()),
      ini_(skinFile_) {
    if (MaskCutsWindow()) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    } else {
        // The mask only limits input: outside the shape the window shows what is behind it.
        setAttribute(Qt::WA_TranslucentBackground);
    }
}

bool CBaseDialog::LoadSkin() {
    initialising_ = true;
    const std::u16string mainName =
        ini_.Read("SCREEN", "Main", u"", kScreenValueMaxLength).value_or(u"");
    const std::u16string maskName =
        ini_.Read("SCREEN", "Mask", mainName, kScreenValueMaxLength).value_or(u"");
    // The background is decoded when first painted (a dialog loads its skin hidden); its header
    // is checked here. The mask is decoded at once: it shapes the window, in logical pixels at
    // every scale, so its own file is read.
    const int scale = SkinPictureScale();
    backgroundFile_ = skinFolder_ / Utf8FromUtf16(mainName);
    background_ = QImage();
    const QSize size = PictureFileSize(backgroundFile_);
    const QImage mask =
        !size.isValid() ? QImage() : ReadPictureFile(skinFolder_ / Utf8FromUtf16(maskName));
    if (!size.isValid() || size.isEmpty() || mask.isNull()) {
        backgroundSize_ = QSize();
        initialising_ = false;
        return false;
    }
    backgroundSize_ = size;
    if (maskName == mainName && scale == 1) {
        background_ = PaintablePicture(mask, size);
    }
    // A fixed size: a tiling compositor floats the window, as the dialog it is.
    setFixedSize(size);
    hide();
    windowRegion_ = RegionFromMask(mask);
    setMask(windowRegion_);
    initialising_ = false;
    return true;
}

void CBaseDialog::done(int result) {
    background_ = QImage();
    backgroundSize_ = QSize();
    QDialog::done(result);
}

void CBaseDialog::paintEvent(QPaintEvent* /*event*/) {
    if (!HasPictures()) {
        return;
    }
    if (background_.isNull()) {
        background_ = PaintablePicture(LoadPictureFile(backgroundFile_), backgroundSize_);
    }
    QPainter painter(this);
    if (!MaskCutsWindow() && !windowRegion_.isEmpty()) {
        painter.setClipRegion(windowRegion_);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          devicePixelRatio() != background_.devicePixelRatio());
    painter.drawImage(QPoint(0, 0), background_);
}

void CBaseDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    QWindow* window = windowHandle();
    if (window == nullptr || !window->startSystemMove()) {
        dragOffset_ = event->globalPosition().toPoint() - pos();
    }
    update();
    event->accept();
}

void CBaseDialog::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - *dragOffset_);
        event->accept();
        return;
    }
    QDialog::mouseMoveEvent(event);
}

void CBaseDialog::mouseReleaseEvent(QMouseEvent* event) {
    dragOffset_.reset();
    QDialog::mouseReleaseEvent(event);
}

}  // namespace tessarin
