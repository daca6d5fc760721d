/*
 * Builds the texts a row shows and the phrase screen readers get for it. LoadRowNameWords looks up
 * the words of one language in advance, and ActionRowName joins them with the key's name and the
 * delay, so naming a row needs no language lookup for them.
 */
#include "editors/action_list/action_cell_texts.h"

#include "common/text.h"
#include "presentation/language/language.h"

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

RowNameWords LoadRowNameWords(int languageIndex) {
    return {.press = GetLangText("ACC_ACTION_PRESS", languageIndex),
            .release = GetLangText("ACC_ACTION_RELEASE", languageIndex),
            .delayFormat = GetLangText("ACC_ACTION_DELAY", languageIndex)};
}

QString ActionRowName(int row, const MacroAction& action, const RowNameWords& words) {
    // Any value other than 0 reads as a release, as in ActionCellText.
    const std::u16string& edge = action.release == 0 ? words.press : words.release;
    return QString::number(row + 1) + QStringLiteral(". ") + KeyCellText(action.keyId) +
           QLatin1Char(' ') + QString::fromStdU16String(edge) + QStringLiteral(", ") +
           QString::fromStdU16String(FormatWithNumber(words.delayFormat, action.delay));
}

}  // namespace tessarin
