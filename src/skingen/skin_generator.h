#pragma once

#include <filesystem>
#include <string>

namespace tessarin::skingen {

// Writes outFolder/Skins (INI files, pictures, Icons/) and outFolder/Help/index.html. False
// with a reason when the layout is inconsistent or a file cannot be written.
bool GenerateSkin(const std::filesystem::path& outFolder, std::string& error);

// Writes the application icon of the desktop's icon theme into themeFolder (a hicolor
// folder): <N>x<N>/apps/tessarin.png.
bool GenerateThemeIcons(const std::filesystem::path& themeFolder, std::string& error);

}  // namespace tessarin::skingen
