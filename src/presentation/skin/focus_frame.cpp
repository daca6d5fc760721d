/*
 * Puts a frame around whichever widget inside the window has the focus, drawn from a stretched
 * picture or, when that does not load, as a plain ring. Application focus changes select the
 * target, and an event filter on the target keeps the frame in place as it moves, resizes, shows
 * or hides. Placing and painting are separate: the frame may lie over a widget yet paint nothing
 * until the window's WA_KeyboardFocusChange attribute is set.
 */
#include "presentation/skin/focus_frame.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <map>
#include <string>

#include "presentation/skin/picture_file.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

const QColor kRingColour(255, 130, 0);

// Loads the picture once for each path. A failed load is kept as a null image, so it is not tried
// again at every paint. References into a std::map survive later insertions, so the returned one
// stays valid.
const QImage& FocusFramePicture() {
    static std::map<std::string, QImage> pictures;
    const std::string path = (GetAppPaths().programFolder / "Skins" / "focus_frame.png").string();
    auto found = pictures.find(path);
    if (found == pictures.end()) {
        found = pictures.emplace(path, LoadPictureFile(path)).first;
    }
    return found->second;
}

void DrawRing(QPainter& painter, const QRectF& rect) {
    QPen pen(kRingColour, kFocusFrameRingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the line it draws, so moving in by half its width keeps the whole ring
    // inside the rectangle.
    const qreal half = kFocusFrameRingWidth / 2.0;
    painter.drawRect(rect.adjusted(half, half, -half, -half));
}

// The three spans of a nine-patch along one axis: corner, middle, corner.
struct Spans {
    qreal start[3];
    qreal length[3];
};

Spans SpansOf(qreal start, qreal length, qreal corner) {
    // Corners shrink to half of a short side so that they never overlap. With a corner of 8, a
    // length of 100 splits into 8, 84, 8 and a length of 10 into 5, 0, 5.
    const qreal edge = std::min(corner, length / 2);
    return {{start, start + edge, start + length - edge}, {edge, length - 2 * edge, edge}};
}

}  // namespace

void DrawFocusFrame(QPainter& painter, const QRect& rect) {
    if (rect.isEmpty()) {
        return;
    }
    const QImage& picture = FocusFramePicture();
    if (picture.isNull()) {
        DrawRing(painter, rect);
        return;
    }
    const qreal ratio = picture.devicePixelRatio();
    const QSizeF logical = picture.deviceIndependentSize();
    const qreal corner = kFocusFrameCorner;
    const Spans sourceX = SpansOf(0, logical.width(), corner);
    const Spans sourceY = SpansOf(0, logical.height(), corner);
    const Spans targetX = SpansOf(rect.x(), rect.width(), corner);
    const Spans targetY = SpansOf(rect.y(), rect.height(), corner);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(targetX.start[column], targetY.start[row], targetX.length[column],
                                targetY.length[row]);
            // The source rectangle counts the image's own pixels while the spans are logical, so
            // at a ratio of 2 a corner of 8 is taken from 16 pixels.
            const QRectF source(sourceX.start[column] * ratio, sourceY.start[row] * ratio,
                                sourceX.length[column] * ratio, sourceY.length[row] * ratio);
            // The middle spans are empty when the corners fill the side.
            if (!target.isEmpty() && !source.isEmpty()) {
                painter.drawImage(target, picture, source);
            }
        }
    }
    painter.restore();
}

FocusFrame::FocusFrame(QWidget& window) : QFocusFrame(&window), window_(window) {
    hide();
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget*, QWidget* now) { Follow(now); });
    // The focus may already be in the window, and no signal would report that.
    Follow(QApplication::focusWidget());
}

FocusFrame::~FocusFrame() {
    if (target_) {
        target_->removeEventFilter(this);
    }
}

bool FocusFrame::Shows() const {
    return target_ && isVisible() && window_.testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusFrame::Follow(QWidget* focused) {
    if (target_) {
        target_->removeEventFilter(this);
    }
    // Focus on the window itself, on the frame or in another window leaves no target, and Place
    // then hides the frame.
    const bool inside = focused != nullptr && focused != &window_ && focused != this &&
                        window_.isAncestorOf(focused);
    target_ = inside ? focused : nullptr;
    if (target_) {
        target_->installEventFilter(this);
    }
    Place();
}

void FocusFrame::Place() {
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    // The target may be nested several widgets deep, so its corner is mapped to the window, whose
    // child the frame is.
    setGeometry(QRect(target_->mapTo(&window_, QPoint(0, 0)), target_->size()));
    raise();
    show();
    update();
}

bool FocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_.data()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                Place();
                break;
            case QEvent::KeyPress:
                // Any key pressed in the target, not just Tab, brings the frame into view. The key
                // is not consumed here and the target still gets it, unless the base class filter
                // stops it.
                if (!window_.testAttribute(Qt::WA_KeyboardFocusChange)) {
                    window_.setAttribute(Qt::WA_KeyboardFocusChange);
                    update();
                }
                break;
            default:
                break;
        }
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusFrame::paintEvent(QPaintEvent* /*event*/) {
    if (!Shows()) {
        return;
    }
    QPainter painter(this);
    DrawFocusFrame(painter, rect());
}

}  // namespace tessarin
