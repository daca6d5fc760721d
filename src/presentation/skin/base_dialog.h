#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <cstddef>
#include <filesystem>
#include <optional>

#include "presentation/skin/skin_ini_file.h"

namespace tessarin {

// The longest picture name read from section "SCREEN".
inline constexpr std::size_t kScreenValueMaxLength = 2047;

// A borderless dialog painted with its skin's background picture and shaped by its mask
// picture, moved by dragging its background.
class CBaseDialog : public QDialog {
  public:
    explicit CBaseDialog(std::filesystem::path skinFile, QWidget* parent = nullptr);

    // The dialog's initialisation: reads "Main" and "Mask" of section "SCREEN", takes the
    // background's size (keeping its position), hides the dialog and gives it the window shape.
    // False when the background's header or the mask cannot be read: the program must then end
    // at once with exit code 0 and no message. The background is decoded at the first paint, at
    // the skin's picture scale; sizes and the shape stay in logical pixels. Ending the dialog
    // releases the pictures, so call it again before every run.
    bool LoadSkin();

    const std::filesystem::path& SkinFile() const { return skinFile_; }
    const std::filesystem::path& SkinFolder() const { return skinFolder_; }
    const CIniFile& Ini() const { return ini_; }
    bool IsInitialising() const { return initialising_; }
    bool HasPictures() const { return backgroundSize_.isValid(); }

    // The shape built from the mask picture's own file. An empty region (a mask white everywhere)
    // leaves the window unshaped, as an empty widget mask means no mask.
    const QRegion& WindowRegion() const { return windowRegion_; }

    // OK, Cancel and every other end release the pictures first.
    void done(int result) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::filesystem::path skinFile_;
    std::filesystem::path skinFolder_;
    CIniFile ini_;
    std::filesystem::path backgroundFile_;
    QSize backgroundSize_;  // valid while the skin is loaded
    QImage background_;     // decoded at the first paint
    QRegion windowRegion_;
    bool initialising_ = false;
    std::optional<QPoint> dragOffset_;  // set while dragged without the window system's help
};

}  // namespace tessarin
