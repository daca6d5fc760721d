#pragma once

#include <QSystemTrayIcon>

#include <filesystem>
#include <functional>
#include <memory>

#include "mainwindow/tray/tray_icon_view.h"
#include "mainwindow/tray/tray_menu.h"

namespace tessarin {

// The tray icon over QSystemTrayIcon, with the pictures Skins/Icons/icon_<number>.png of the
// program folder. A double click opens the window; a single click does nothing; the menu
// comes with the context click.
class QtTrayIconView : public TrayIconView {
  public:
    QtTrayIconView(std::filesystem::path iconFolder, TrayMenu::Commands commands);
    ~QtTrayIconView() override;

    bool IsAvailable() const override;
    void Create(const std::u16string& tooltip, int icon) override;
    void ChangeIcon(int icon) override;
    void Remove() override;
    void ShowNotice(const std::u16string& title, const std::u16string& text) override;

    TrayMenu& Menu() { return menu_; }
    // Null until created.
    QSystemTrayIcon* Icon() { return icon_.get(); }

  private:
    QIcon Picture(int icon) const;

    std::filesystem::path iconFolder_;
    std::function<void()> open_;
    TrayMenu menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

// The folder of the tray pictures in a program folder.
std::filesystem::path TrayIconFolder(const std::filesystem::path& programFolder);

}  // namespace tessarin
