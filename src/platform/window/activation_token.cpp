/*
 * Puts a non-empty activation token into this process's environment, replacing one already there.
 */
#include "platform/window/activation_token.h"

#include <QByteArray>
#include <QtGlobal>

namespace tessarin {

void UseActivationToken(const std::string& token) {
    if (!token.empty()) {
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
    }
}

}  // namespace tessarin
