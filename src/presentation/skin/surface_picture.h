#pragma once

#include <QImage>
#include <QSize>

#include <filesystem>
#include <memory>

namespace tessarin {

// A skin picture whose file is checked from its header at once and decoded the first time the
// picture is wanted, so that start-up decodes only what it shows. Surfaces filled from one file
// share one SurfacePicture.
class SurfacePicture {
  public:
    // Nullptr when the file cannot be opened or its header names no picture of known format and
    // size. The picture is decoded at the scale given (see LoadPictureFile), by default the
    // skin's.
    static std::shared_ptr<SurfacePicture> Open(const std::filesystem::path& file);
    static std::shared_ptr<SurfacePicture> Open(const std::filesystem::path& file, int scale);
    // A picture decoded already.
    static std::shared_ptr<SurfacePicture> Of(QImage decoded);

    // In logical pixels: the file's own size at every scale.
    QSize Size() const { return size_; }
    bool IsDecoded() const { return decoded_; }
    // Opaque (any transparency laid over black), in RGB32, with the device pixel ratio of its
    // scale. A file that passed its header check but fails to decode gives a black picture of
    // the header's size.
    const QImage& Image();

  private:
    std::filesystem::path file_;
    QSize size_;
    int scale_ = 1;
    QImage image_;
    bool decoded_ = false;
};

}  // namespace tessarin
