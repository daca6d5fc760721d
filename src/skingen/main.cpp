/*
 * Reads the two folder options, starts Qt without a display and writes the skin, then the theme
 * icons if asked. The exit code is 0 on success, 1 when generating fails and 2 for a wrong command
 * line.
 */
#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "skingen/skin_generator.h"
#include "skingen/text_painter.h"

namespace {

constexpr const char* kUsage = "usage: skingen --out FOLDER [--hicolor FOLDER]\n";

}  // namespace

int main(int argc, char** argv) {
    const char* outFolder = nullptr;
    const char* themeFolder = nullptr;
    for (int index = 1; index < argc; ++index) {
        // An option without a value after it falls through to the usage text; when one is
        // repeated, the last value counts.
        if (std::strcmp(argv[index], "--out") == 0 && index + 1 < argc) {
            outFolder = argv[++index];
        } else if (std::strcmp(argv[index], "--hicolor") == 0 && index + 1 < argc) {
            themeFolder = argv[++index];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (outFolder == nullptr) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Drawing needs no display.
    std::vector<char*> arguments = {argv[0], const_cast<char*>("-platform"),
                                    const_cast<char*>("offscreen")};
    // Qt keeps references to the count and the argument array, so both must outlive the
    // application object.
    int count = static_cast<int>(arguments.size());
    QGuiApplication application(count, arguments.data());

    // QFontInfo tells which font was really matched. A substitute brings a warning, not a failure.
    const QFontInfo font(tessarin::skingen::SkinFont(12, false));
    if (font.family() != QLatin1String(tessarin::skingen::kSkinFontFamily)) {
        std::fprintf(stderr,
                     "skingen: warning: the font %s is missing (Debian package "
                     "fonts-dejavu-core); legends are drawn in %s\n",
                     tessarin::skingen::kSkinFontFamily, font.family().toUtf8().constData());
    }
    std::string error;
    // The icons are tried only after the skin has succeeded, so error comes from the step that
    // failed.
    if (!tessarin::skingen::GenerateSkin(outFolder, error) ||
        (themeFolder != nullptr && !tessarin::skingen::GenerateThemeIcons(themeFolder, error))) {
        std::fprintf(stderr, "skingen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
