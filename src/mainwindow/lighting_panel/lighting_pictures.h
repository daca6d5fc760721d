#pragma once

#include <QPixmap>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tessarin {

// The lighting panel's bitmaps from the skin folder, looked up by file name. Each is decoded
// the first time it is asked for: the sliders show two of their 26 pictures at a time.
class LightingPictures {
  public:
    void LoadOnce(const std::filesystem::path& skinFolder);
    // A null pixmap for a name not among the panel's or a file that could not be read.
    QPixmap Get(const std::string& name) const;
    // The slider pictures: "p.bmp" for the brightness at position p, "(p + 6).bmp" for the speed.
    QPixmap BrightnessPicture(int position) const;
    QPixmap SpeedPicture(int position) const;

  private:
    std::filesystem::path skinFolder_;
    // Every picture of the panel by name; nothing until decoded (a null pixmap when it cannot
    // be read).
    mutable std::map<std::string, std::optional<QPixmap>> pictures_;
    bool loaded_ = false;
};

}  // namespace tessarin
