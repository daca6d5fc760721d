/*
 * Builds the help page's file URL from the program folder and passes it to the given opener; an
 * empty opener counts as a refusal.
 */
#include "platform/desktop/open_help.h"

#include <QString>

namespace tessarin {

QUrl HelpIndexUrl(const std::filesystem::path& programFolder) {
    const std::filesystem::path page = programFolder / "Help" / "index.html";
    return QUrl::fromLocalFile(QString::fromStdString(page.string()));
}

bool OpenHelp(const std::filesystem::path& programFolder, const UrlOpener& open) {
    return open && open(HelpIndexUrl(programFolder));
}

}  // namespace tessarin
