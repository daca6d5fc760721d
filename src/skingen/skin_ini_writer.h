#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "skingen/placed_control.h"

namespace tessarin::skingen {

// An INI file built in memory and written in one piece (UTF-8, one "key=value" a line).
class SkinIniText {
  public:
    void Section(const std::string& name);
    void Value(const std::string& key, const std::string& value);
    void Rectangle(const std::string& key, const Box& box);
    // One "x,y,width,height" line for every control of the list.
    void Rectangles(const ControlList& controls);

    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// False when the file cannot be written.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

}  // namespace tessarin::skingen
