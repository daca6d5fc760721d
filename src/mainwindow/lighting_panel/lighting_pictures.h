#pragma once

#include <QPixmap>

#include <filesystem>
#include <map>
#include <string>

namespace tessarin {

// The lighting panel's bitmaps from the skin folder, loaded once and looked up by file name.
class LightingPictures {
  public:
    void LoadOnce(const std::filesystem::path& skinFolder);
    // A null pixmap for a name not loaded or a file that could not be read.
    QPixmap Get(const std::string& name) const;
    // The slider pictures: "p.bmp" for the brightness at position p, "(p + 6).bmp" for the speed.
    QPixmap BrightnessPicture(int position) const;
    QPixmap SpeedPicture(int position) const;

  private:
    std::map<std::string, QPixmap> pictures_;
    bool loaded_ = false;
};

}  // namespace tessarin
