#pragma once

#include <QImage>
#include <QRect>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessarin::test {

// The program folder of the build tree, where the build drew the skin.
std::filesystem::path ProgramFolder();
std::filesystem::path SkinFolder();

// A value of the skin file, or nothing when the key is missing.
std::optional<std::string> SkinValue(const std::string& iniName, const std::string& section,
                                     const std::string& key);

// "x,y,width,height": exactly four decimal integers; nothing otherwise.
std::optional<QRect> ParseFourIntegers(const std::string& value);
std::optional<QRect> SkinRect(const std::string& iniName, const std::string& section,
                              const std::string& key);

// Every key of the section, in file order.
std::vector<std::string> SectionKeys(const std::string& iniName, const std::string& section);

QImage LoadSkinPicture(const std::string& fileName);

// The window of a skin file: the size of its SCREEN Main picture.
QRect WindowRect(const std::string& iniName);

}  // namespace tessarin::test
