/*
 * Turns a device pixel ratio into picture scale 1 or 2 and keeps one answer for the whole process.
 */
#include "presentation/skin/picture_scale.h"

#include <QGuiApplication>

#include <string>

#include "platform/window/event_trace.h"

namespace tessarin {

int PictureScaleFor(double devicePixelRatio) {
    return devicePixelRatio >= kDoubleScaleRatio ? 2 : 1;
}

int SkinPictureScale() {
    // Runs once: asked before the application object exists, it settles on scale 1 for good.
    static const int scale = [] {
        const int decided = PictureScaleFor(qApp != nullptr ? qApp->devicePixelRatio() : 1.0);
        TraceEvent("pictures scale " + std::to_string(decided));
        return decided;
    }();
    return scale;
}

}  // namespace tessarin
