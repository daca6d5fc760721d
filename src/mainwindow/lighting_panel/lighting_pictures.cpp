/*
 * Keeps a table of bitmap names and fills in the picture behind a name on demand. LoadOnce only
 * registers names with empty entries and reads no file; Get decodes an entry on its first lookup
 * and serves the stored pixmap afterwards. LoadOnce has to run first, since until then the table
 * is empty and lookups give null pixmaps.
 */
#include "mainwindow/lighting_panel/lighting_pictures.h"

#include <array>
#include <string_view>

#include "presentation/skin/picture_file.h"

namespace tessarin {
namespace {

constexpr std::array<std::string_view, 20> kNamedPictures = {
    "dengup.bmp",    "dengdown.bmp", "leftup.bmp",     "leftdown.bmp", "rightup.bmp",
    "rightdown.bmp", "kuosan.bmp",   "kuosandown.bmp", "julong.bmp",   "julongdown.bmp",
    "upup.bmp",      "updown.bmp",   "downup.bmp",     "downdown.bmp", "user1up.bmp",
    "user1down.bmp", "user2up.bmp",  "user2down.bmp",  "sjsup.bmp",    "sjsdown.bmp",
};
constexpr int kSliderPictures = 26;  // 0.bmp to 25.bmp
// Speed position 0 is 6.bmp; position 19 gives 25.bmp, the last one registered.
constexpr int kSpeedPictureBase = 6;

std::string Numbered(int number) {
    return std::to_string(number) + ".bmp";
}

}  // namespace

void LightingPictures::LoadOnce(const std::filesystem::path& skinFolder) {
    if (loaded_) {
        return;
    }
    skinFolder_ = skinFolder;
    const auto load = [&](const std::string& name) { pictures_[name] = std::nullopt; };
    for (const std::string_view name : kNamedPictures) {
        load(std::string(name));
    }
    for (int number = 0; number < kSliderPictures; ++number) {
        load(Numbered(number));
    }
    loaded_ = true;
}

QPixmap LightingPictures::Get(const std::string& name) const {
    const auto found = pictures_.find(name);
    if (found == pictures_.end()) {
        return QPixmap();
    }
    // A failed decode is stored as well, so an unreadable file is not tried again.
    if (!found->second) {
        found->second = QPixmap::fromImage(LoadPictureFile(skinFolder_ / name));
    }
    return *found->second;
}

QPixmap LightingPictures::BrightnessPicture(int position) const {
    return Get(Numbered(position));
}

QPixmap LightingPictures::SpeedPicture(int position) const {
    return Get(Numbered(position + kSpeedPictureBase));
}

}  // namespace tessarin
