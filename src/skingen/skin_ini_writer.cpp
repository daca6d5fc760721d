/*
 * Collects INI text in one string, in the order of the calls, and writes finished text to files.
 */
#include "skingen/skin_ini_writer.h"

#include <fstream>

namespace tessarin::skingen {

void SkinIniText::Section(const std::string& name) {
    // A blank line separates sections, but none precedes the first.
    if (!text_.empty()) {
        text_ += "\n";
    }
    text_ += "[" + name + "]\n";
}

void SkinIniText::Value(const std::string& key, const std::string& value) {
    text_ += key + "=" + value + "\n";
}

void SkinIniText::Rectangle(const std::string& key, const Box& box) {
    // A box {14, 52, 1036, 324} becomes key=14,52,1036,324.
    Value(key, std::to_string(box.x) + "," + std::to_string(box.y) + "," + std::to_string(box.w) +
                   "," + std::to_string(box.h));
}

void SkinIniText::Rectangles(const ControlList& controls) {
    for (const PlacedControl& control : controls) {
        Rectangle(control.key, control.box);
    }
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps line ends as plain \n.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    // A failed open, write or closing flush leaves the stream in error, so one test covers all
    // three.
    return static_cast<bool>(file);
}

}  // namespace tessarin::skingen
