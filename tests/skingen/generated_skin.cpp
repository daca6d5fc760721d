/*
 * Locates the built skin on disk and reads settings, rectangles and pictures from it for the
 * tests. Lookups build on each other: SkinRect parses what SkinValue finds, and WindowRect follows
 * a skin file's picture name to that picture's size. Nothing is cached, so each call reads its
 * file again.
 */
#include "generated_skin.h"

#include <QString>

#include <fstream>
#include <regex>

#include "common/text.h"
#include "formats/ini/ini_file.h"

namespace tessarin::test {

std::filesystem::path ProgramFolder() {
    return TESSARIN_PROGRAM_FOLDER;
}

std::filesystem::path SkinFolder() {
    return ProgramFolder() / "Skins";
}

std::optional<std::string> SkinValue(const std::string& iniName, const std::string& section,
                                     const std::string& key) {
    // Passed as the default, so that a key with an empty value still counts as present.
    constexpr std::u16string_view kMissing = u"\x01missing";
    const std::u16string value = ReadIniString(SkinFolder() / iniName, section, key, kMissing);
    if (value == kMissing) {
        return std::nullopt;
    }
    return Utf8FromUtf16(value);
}

std::optional<QRect> ParseFourIntegers(const std::string& value) {
    // The whole value must match: spaces around the numbers pass, a fifth number or trailing text
    // does not.
    static const std::regex kFour(R"(\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*)");
    std::smatch match;
    if (!std::regex_match(value, match, kFour)) {
        return std::nullopt;
    }
    return QRect(std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]),
                 std::stoi(match[4]));
}

std::optional<QRect> SkinRect(const std::string& iniName, const std::string& section,
                              const std::string& key) {
    const auto value = SkinValue(iniName, section, key);
    return value ? ParseFourIntegers(*value) : std::nullopt;
}

std::vector<std::string> SectionKeys(const std::string& iniName, const std::string& section) {
    std::ifstream file(SkinFolder() / iniName);
    std::vector<std::string> keys;
    std::string line;
    bool inside = false;
    while (std::getline(file, line)) {
        if (!line.empty() && line.front() == '[') {
            // Any other header ends the section, since the whole line must equal the bracketed
            // name.
            inside = line == "[" + section + "]";
        } else if (inside && line.find('=') != std::string::npos) {
            keys.push_back(line.substr(0, line.find('=')));
        }
    }
    return keys;
}

QImage LoadSkinPicture(const std::string& fileName) {
    return QImage(QString::fromStdString((SkinFolder() / fileName).string()));
}

QRect WindowRect(const std::string& iniName) {
    const auto background = SkinValue(iniName, "SCREEN", "Main");
    // An unnamed picture and one that fails to load both give an empty rectangle.
    if (!background) {
        return {};
    }
    return QRect(QPoint(0, 0), LoadSkinPicture(*background).size());
}

}  // namespace tessarin::test
