#pragma once

#include <QString>

#include "platform/desktop/url_opener.h"

namespace tessarin {

// An address that may be handed to the browser: an http or https URL (any letter case) naming
// a host. Anything else (file:, javascript:, a bare word, an empty text) is refused, since the
// addresses come from skin files that anyone may edit.
bool IsWebLink(const QString& address);

// Opens the address when it is a web link; false when it is not or the desktop refused it.
bool OpenWebLink(const QString& address, const UrlOpener& open);

}  // namespace tessarin
