#pragma once

#include <QUrl>

#include <functional>

namespace tessarin {

// Hands an address to the desktop; true when the desktop took it. Tests put their own in.
using UrlOpener = std::function<bool(const QUrl& url)>;

// The desktop's own handler for the address (browser, file viewer).
UrlOpener SystemUrlOpener();

}  // namespace tessarin
