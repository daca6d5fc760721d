/*
 * Supplies the opener that passes URLs to Qt's desktop services.
 */
#include "platform/desktop/url_opener.h"

#include <QDesktopServices>

namespace tessarin {

UrlOpener SystemUrlOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

}  // namespace tessarin
