/*
 * Runs the work on a second thread while a local event loop turns on the calling one.
 */
#include "platform/window/keep_painting.h"

#include <QEventLoop>
#include <QMetaObject>

#include <thread>

namespace tessarin {

void RunWhileWindowPaints(const std::function<void()>& work) {
    QEventLoop loop;
    std::thread worker([&] {
        work();
        // Queued because the work may finish before exec starts: a direct quit would then be lost
        // and the loop would never end.
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
}

}  // namespace tessarin
