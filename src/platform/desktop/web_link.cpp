/*
 * Parses trimmed text strictly as a URL and passes it to the opener only if it is http or https
 * with a host.
 */
#include "platform/desktop/web_link.h"

#include <QUrl>

namespace tessarin {
namespace {

QUrl ParseLink(const QString& address) {
    return QUrl(address.trimmed(), QUrl::StrictMode);
}

}  // namespace

bool IsWebLink(const QString& address) {
    const QUrl url = ParseLink(address);
    if (!url.isValid() || url.host().isEmpty()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

bool OpenWebLink(const QString& address, const UrlOpener& open) {
    if (!IsWebLink(address) || !open) {
        return false;
    }
    // Parsed by the same helper as in the check, so both see the same URL.
    return open(ParseLink(address));
}

}  // namespace tessarin
