#pragma once

#include <QRect>

#include <filesystem>
#include <string>
#include <string_view>

namespace tessarin {

// A control's place in its dialog's client area, as a skin file gives it.
struct SkinRect {
    int x = 1;
    int y = 1;
    int width = 1;
    int height = 1;

    bool operator==(const SkinRect&) const = default;
};

// Reads "x,y,width,height" as "%d,%d,%d,%d" does: whitespace before a number and a sign are
// allowed, reading stops at the first mismatch, text after the fourth number is ignored. A
// number that is not read keeps the value 1 it has for a missing key.
SkinRect ParseSkinRect(std::u16string_view value);

// The key of the section of the skin file; a missing key reads as "1,1,1,1,x".
SkinRect ReadSkinRect(const std::filesystem::path& skinFile, std::string_view section,
                      std::string_view key);

// The widget geometry; a negative size counts as 0.
QRect ToQRect(const SkinRect& rect);

}  // namespace tessarin
