#pragma once

#include <QUrl>

#include <filesystem>

#include "platform/desktop/url_opener.h"

namespace tessarin {

// The help's first page: Help/index.html in the program folder, as a file URL.
QUrl HelpIndexUrl(const std::filesystem::path& programFolder);

// Opens the help's first page; false when the desktop refused it.
bool OpenHelp(const std::filesystem::path& programFolder, const UrlOpener& open);

}  // namespace tessarin
