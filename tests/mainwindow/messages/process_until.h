#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tessarin::testing {

// Handles the user-interface thread's events until `done` holds; false when it did not
// within a generous safeguard.
template <typename Condition>
bool ProcessUntil(Condition done) {
    QElapsedTimer safeguard;
    safeguard.start();
    while (!done()) {
        if (safeguard.elapsed() > 20000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace tessarin::testing
