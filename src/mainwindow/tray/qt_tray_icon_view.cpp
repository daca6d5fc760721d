/*
 * Puts the tray icon on the desktop through QSystemTrayIcon. The icon object exists only between
 * Create and Remove; outside that time picture changes and notices do nothing. The menu belongs to
 * the view and outlasts the icon, so a later Create can attach it again.
 */
#include "mainwindow/tray/qt_tray_icon_view.h"

#include <QIcon>
#include <QString>

#include <string>

namespace tessarin {

QtTrayIconView::QtTrayIconView(std::filesystem::path iconFolder, TrayMenu::Commands commands)
    : iconFolder_(std::move(iconFolder)), open_(commands.open), menu_(std::move(commands)) {}

QtTrayIconView::~QtTrayIconView() = default;

bool QtTrayIconView::IsAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIconView::Create(const std::u16string& tooltip, int icon) {
    icon_ = std::make_unique<QSystemTrayIcon>(Picture(icon));
    icon_->setToolTip(QString::fromUtf16(tooltip.data(), static_cast<qsizetype>(tooltip.size())));
    // QSystemTrayIcon does not take ownership of the menu.
    icon_->setContextMenu(&menu_.Menu());
    // With the icon as context, the connection goes away when Remove destroys it.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::DoubleClick && open_) {
                             open_();
                         }
                     });
    icon_->show();
}

void QtTrayIconView::ChangeIcon(int icon) {
    if (icon_) {
        icon_->setIcon(Picture(icon));
    }
}

void QtTrayIconView::Remove() {
    if (icon_) {
        icon_->hide();
        icon_.reset();
    }
}

void QtTrayIconView::ShowNotice(const std::u16string& title, const std::u16string& text) {
    if (icon_) {
        icon_->showMessage(QString::fromStdU16String(title), QString::fromStdU16String(text));
    }
}

QIcon QtTrayIconView::Picture(int icon) const {
    // Icon number 3, for example, is read from icon_3.png in the icon folder.
    const std::filesystem::path file = iconFolder_ / ("icon_" + std::to_string(icon) + ".png");
    return QIcon(QString::fromStdString(file.string()));
}

std::filesystem::path TrayIconFolder(const std::filesystem::path& programFolder) {
    return programFolder / "Skins" / "Icons";
}

}  // namespace tessarin
