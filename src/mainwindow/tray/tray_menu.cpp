/*
 * Builds the tray menu from a fixed table and ties each entry to a callback the owner supplies.
 * The constructor creates the actions without text and stores each one's language key in it. Each
 * opening of the menu then runs SetTexts, which turns those keys into text and refreshes the check
 * item, so language or autostart changes made elsewhere show up next time.
 */
#include "mainwindow/tray/tray_menu.h"

#include <QAction>
#include <QString>

#include <array>
#include <string_view>

#include "presentation/language/language.h"

namespace tessarin {
namespace {

struct MenuItem {
    std::string_view textKey;
    // A member pointer, so the table stays constant while the function is fetched from commands_
    // at the moment of the click.
    std::function<void()> TrayMenu::Commands::*command;
};

// A null command marks the check item.
constexpr std::array<MenuItem, 5> kMenuItems = {{
    {"MENU_11", &TrayMenu::Commands::open},
    {"MENU_PROGRAM_PROFILES", &TrayMenu::Commands::programProfiles},
    {"MENU_22", &TrayMenu::Commands::about},
    {"MENU_AUTOSTART", nullptr},
    {"MENU_33", &TrayMenu::Commands::exit},
}};

QString ToQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TrayMenu::TrayMenu(Commands commands) : commands_(std::move(commands)) {
    for (const MenuItem& item : kMenuItems) {
        if (item.command == &TrayMenu::Commands::programProfiles && !commands_.programProfiles) {
            continue;
        }
        QAction* action = menu_.addAction(QString());
        action->setData(
            QString::fromLatin1(item.textKey.data(), static_cast<qsizetype>(item.textKey.size())));
        if (item.command == nullptr) {
            startWithSession_ = action;
            action->setCheckable(true);
            // Qt has already toggled the item when this runs. Reading the state back afterwards
            // undoes the tick if the switch did not take effect; setChecked does not emit
            // triggered, so this cannot loop.
            QObject::connect(action, &QAction::triggered, &menu_, [this](bool checked) {
                if (commands_.setStartsWithSession) {
                    commands_.setStartsWithSession(checked);
                }
                ShowStartsWithSession();
            });
            continue;
        }
        QObject::connect(action, &QAction::triggered, &menu_, [this, command = item.command] {
            // Calling an empty std::function throws, so an entry without a command does nothing.
            if (commands_.*command) {
                (commands_.*command)();
            }
        });
    }
    // The first table row can't be skipped, so front() is the open item.
    menu_.setDefaultAction(menu_.actions().front());
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { SetTexts(); });
}

void TrayMenu::SetTexts() {
    menu_.setAccessibleName(ToQString(LangText("KEYBOARD_TRAY_DESC")));
    for (QAction* action : menu_.actions()) {
        action->setText(ToQString(LangText(action->data().toString().toStdString())));
    }
    ShowStartsWithSession();
}

void TrayMenu::ShowStartsWithSession() {
    startWithSession_->setChecked(commands_.startsWithSession && commands_.startsWithSession());
}

}  // namespace tessarin
