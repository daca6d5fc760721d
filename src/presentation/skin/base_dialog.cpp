#include "presentation/skin/base_dialog.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <string>
#include <utility>

#include "common/text.h"
#include "presentation/skin/mask_region.h"
#include "presentation/skin/picture_file.h"

namespace tessarin {

CBaseDialog::CBaseDialog(std::filesystem::path skinFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      skinFile_(std::move(skinFile)),
      skinFolder_(skinFile_.parent_path()),
      ini_(skinFile_) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CBaseDialog::LoadSkin() {
    initialising_ = true;
    const std::u16string mainName =
        ini_.Read("SCREEN", "Main", u"", kScreenValueMaxLength).value_or(u"");
    const std::u16string maskName =
        ini_.Read("SCREEN", "Mask", mainName, kScreenValueMaxLength).value_or(u"");
    QImage background = LoadPictureFile(skinFolder_ / Utf8FromUtf16(mainName));
    const QImage mask =
        maskName == mainName ? background : LoadPictureFile(skinFolder_ / Utf8FromUtf16(maskName));
    if (background.isNull() || mask.isNull()) {
        initialising_ = false;
        return false;
    }
    // An opaque picture (every JPEG) is painted as decoded, without a converted copy.
    background_ = background.convertToFormat(
        background.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    resize(background_.size());
    hide();
    windowRegion_ = RegionFromMask(mask);
    setMask(windowRegion_);
    initialising_ = false;
    return true;
}

void CBaseDialog::done(int result) {
    background_ = QImage();
    QDialog::done(result);
}

void CBaseDialog::paintEvent(QPaintEvent* /*event*/) {
    if (background_.isNull()) {
        return;
    }
    QPainter painter(this);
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
