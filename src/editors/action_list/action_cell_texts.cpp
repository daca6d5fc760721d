#include "editors/action_list/action_cell_texts.h"

namespace tessarin {

QString KeyCellText(KeyId keyId) {
    return QString::fromStdU16String(KeyName(keyId));
}

QString ActionCellText(std::uint16_t release) {
    return release == 0 ? QStringLiteral(u"↓") : QStringLiteral(u"  ↑");
}

QString DelayCellText(std::uint32_t delay) {
    return QString::number(delay);
}

}  // namespace tessarin
