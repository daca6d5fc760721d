/*
 * Fills the profile menu, checks the entry of the active profile and puts its name on the name
 * button. Choosing an entry only passes its command id to the handler from SetMenuCommand.
 */
#include <QAction>
#include <QActionGroup>

#include "device/commands/active_profile.h"
#include "model/profile/profile_file.h"
#include "presentation/language/language.h"
#include "profiles/switching/profile_switching.h"

namespace tessarin {
namespace {

QString Text(std::string_view key) {
    const std::u16string text = LangText(key);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString WorkingProfileName() {
    return QString::fromStdString(WorkingProfilePath().stem().string());
}

}  // namespace

void ProfileSwitching::BuildProfileMenu(bool create) {
    if (create || !menu_) {
        menu_ = std::make_unique<QMenu>();
    }
    menu_->clear();
    // clear() deletes the menu's actions but not its action groups, which would otherwise pile up
    // with each refill.
    qDeleteAll(menu_->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
    auto* group = new QActionGroup(menu_.get());
    const auto add = [&](int command, const QString& text) {
        QAction* item = menu_->addAction(text);
        item->setData(command);
        item->setCheckable(true);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, menu_.get(), [this, command] {
            // Looked up when the item is chosen, so the handler may be set after the menu is
            // built.
            if (menuCommand_) {
                menuCommand_(command);
            }
        });
        return item;
    };
    // Stays the checked item when the active profile is -1.
    QAction* checked = add(kDefaultProfileCommand, Text("DEFAULT_PROFILE_NAME"));
    menu_->addSeparator();
    const int active = GetActiveProfile();
    for (int profile = 0; profile < kKeyboardProfileCount; ++profile) {
        QAction* item = add(kFirstProfileCommand + profile, WorkingProfileName());
        if (profile == active) {
            checked = item;
        }
    }
    // setChecked does not emit triggered, so no switch runs from here.
    checked->setChecked(true);
    host_.ShowProfileName(checked->text(), Text("PROFILE_TIP") + checked->text());
}

}  // namespace tessarin
