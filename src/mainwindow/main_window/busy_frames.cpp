/*
 * Reads the numbered frames into an array on the first LoadOnce and hands them out by index;
 * before that, Frame gives null pixmaps.
 */
#include "mainwindow/main_window/busy_frames.h"

#include <string>

#include "presentation/skin/picture_file.h"

namespace tessarin {

void BusyFrames::LoadOnce(const std::filesystem::path& skinFolder) {
    if (loaded_) {
        return;
    }
    for (int i = 0; i < kCount; ++i) {
        // File names count from 1: frame 0 is jdt1.bmp.
        const std::string name = "jdt" + std::to_string(i + 1) + ".bmp";
        frames_[static_cast<std::size_t>(i)] =
            QPixmap::fromImage(LoadPictureFile(skinFolder / name));
    }
    loaded_ = true;
}

QPixmap BusyFrames::Frame(int frame) const {
    if (frame < 0 || frame >= kCount) {
        return {};
    }
    return frames_[static_cast<std::size_t>(frame)];
}

}  // namespace tessarin
