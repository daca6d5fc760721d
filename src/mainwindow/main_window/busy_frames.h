#pragma once

#include <QPixmap>

#include <array>
#include <filesystem>

namespace tessarin {

// The busy indicator's ten frames, jdt1.bmp to jdt10.bmp of the skin folder, loaded once.
class BusyFrames {
  public:
    static constexpr int kCount = 10;

    void LoadOnce(const std::filesystem::path& skinFolder);
    bool IsLoaded() const { return loaded_; }
    // A null pixmap for a frame outside 0-9 or one whose file could not be read.
    QPixmap Frame(int frame) const;

  private:
    std::array<QPixmap, kCount> frames_;
    bool loaded_ = false;
};

}  // namespace tessarin
