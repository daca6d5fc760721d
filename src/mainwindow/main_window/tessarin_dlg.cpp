/*
 * Runs the life of the main window. The constructor creates the controls, and Initialise loads the
 * skin, places and names the controls and leaves the window hidden. ShowWithTaskbarButton and
 * HideToTray then switch between two sets of window flags. Closing or rejecting the window merely
 * hides it, while EndWithBaseCancel really ends the dialog. The file also holds the lookups by
 * control id that the other methods build on, the modified state behind the Apply button, and the
 * filter that sees key events before the child widgets do.
 */
#include "mainwindow/main_window/tessarin_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <utility>

#include "device/commands/active_profile.h"
#include "mainwindow/main_window/key_filter.h"
#include "mainwindow/main_window/lighting_layout.h"
#include "mainwindow/main_window/link_addresses.h"
#include "mainwindow/main_window/main_controls.h"
#include "mainwindow/main_window/main_pictures.h"
#include "mainwindow/main_window/main_window_parts.h"
#include "model/profile/unapplied_profiles.h"
#include "platform/desktop/open_help.h"
#include "platform/desktop/web_link.h"
#include "platform/window/accessible_button.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"
#include "presentation/skin/png_button.h"
#include "presentation/skin/skin_store.h"
#include "shell/app_paths.h"

namespace tessarin {
namespace {

// On Windows a tool window has no taskbar button, whereas the flags for the shown window give it
// one.
constexpr Qt::WindowFlags kHiddenFlags = Qt::Tool | Qt::FramelessWindowHint;
constexpr Qt::WindowFlags kShownFlags =
    Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint;
constexpr const char* kAboutItem = "&About...";

std::filesystem::path MainSkinFile() {
    return GetAppPaths().programFolder / "Skins" / "Main.ini";
}

std::filesystem::path IconFile() {
    return GetAppPaths().programFolder / "Skins" / "Icons" / "icon_128.png";
}

}  // namespace

CTessarinDlg::CTessarinDlg(QWidget* parent)
    : CBaseDialog(MainSkinFile(), parent), parts_(new Parts) {
    parts_->openUrl = SystemUrlOpener();
    setWindowFlags(kHiddenFlags);
    CreateControls();
    SetUpKeyboardUse();
}

CTessarinDlg::~CTessarinDlg() {
    // This frees the record alone. The controls it points to are children of the window, and Qt
    // deletes them with it.
    delete parts_;
}

void CTessarinDlg::SetActions(Actions actions) {
    actions_ = std::move(actions);
}

void CTessarinDlg::SetUrlOpener(UrlOpener opener) {
    parts_->openUrl = std::move(opener);
}

// Returns false as soon as the skin or the main pictures fail to load, with the remaining steps
// not done. A missing icon is not a failure: the window then goes without one.
bool CTessarinDlg::Initialise() {
    if (!LoadSkin()) {
        return false;
    }
    // Clearing first keeps a repeated call from adding a second item.
    parts_->systemMenu->clear();
    QAction* about = parts_->systemMenu->addAction(QString::fromLatin1(kAboutItem));
    QObject::connect(about, &QAction::triggered, this, [this] {
        if (actions_.showAbout) {
            actions_.showAbout();
        }
    });
    parts_->icon = QImage(QString::fromStdString(IconFile().string()));
    if (!parts_->icon.isNull()) {
        setWindowIcon(QIcon(QPixmap::fromImage(parts_->icon)));
    }
    SetModified(false);
    if (!LoadMainPictures(size())) {
        return false;
    }
    parts_->links = ReadLinkAddresses(Ini());
    PlaceKeyButtons();
    PlaceMainControls();
    InstallPaintHooks();
    PlaceFlipGroup();
    // Has to follow both placing steps: it tests the positions of the function keys, and it
    // replaces the flip 0 look that PlaceFlipGroup starts with by the one for the stored setting.
    ApplyFlipSetting();
    LoadLightingPictures();
    InitLightingSliders();
    PlaceLightingControls();
    setWindowFlags(kHiddenFlags);
    setWindowTitle(QString::fromStdU16String(LangText("MAIN_CAPTION")));
    RefreshTexts(GetLanguageIndex());
    parts_->patternList->clear();
    for (std::string_view row : kPatternRows) {
        parts_->patternList->addItem(QString::fromLatin1(row.data(), static_cast<int>(row.size())));
    }
    // The filter goes on the children that exist at this moment, so it is installed after the
    // controls are in place.
    InstallKeyFilter();
    hide();
    return true;
}

void CTessarinDlg::RefreshTexts(int languageIndex) {
    // Indexes 0 to 3 are accepted; anything else, such as -1 or 4, falls back to 0.
    const int index = languageIndex >= 0 && languageIndex <= 3 ? languageIndex : 0;
    RefreshLightingTexts(index);
    for (const MainControl& control : kMainControls) {
        CPngButton* button = Button(control.id);
        if (control.tooltip == TooltipKind::Text) {
            button->RemoveTooltip();
            button->SetTooltip(QString::fromStdU16String(GetLangText(control.tooltipKey, index)),
                               true);
        }
        if (!control.captionKey.empty()) {
            button->setText(QString::fromStdU16String(GetLangText(control.captionKey, index)));
            button->update();
        }
    }
    // Comes after the captions are set, because the profile manager's name is made from the text
    // its button shows.
    RefreshAccessibleNames(index);
}

void CTessarinDlg::SetModified(bool modified) {
    Button(kApplyId)->setEnabled(modified);
    // The old value is kept because NoteModified needs the transition. Going from false to true
    // passes the active profile; every other call passes -1, including a second true in a row.
    const bool wasModified = modified_;
    modified_ = modified;
    // The first edit belongs to the profile the keyboard is on while it is made.
    NoteModified(modified, wasModified, modified && !wasModified ? GetActiveProfile() : -1);
}

bool CTessarinDlg::IsModified() const {
    return modified_;
}

void CTessarinDlg::ShowWithTaskbarButton() {
    // Start-up only checked the key pictures; they are decoded before the first frame, so that
    // the first hover or press finds its picture ready.
    GetSkinStore().Decode(SkinDialogKind::Main);
    setWindowFlags(kShownFlags);
    if (!WindowRegion().isEmpty()) {
        setMask(WindowRegion());
    }
    // Changing the window flags hides a visible window in Qt, so it has to be shown again
    // afterwards.
    showNormal();
    raise();
    activateWindow();
}

void CTessarinDlg::HideToTray() {
    hide();
    // Setting the flags does not show the window again, so it stays hidden until
    // ShowWithTaskbarButton.
    setWindowFlags(kHiddenFlags);
}

void CTessarinDlg::MoveFocusAfterRemoval() {
    parts_->modeList->setFocus(Qt::OtherFocusReason);
    // The focus goes to the list first and straight on to this button. If the button is disabled,
    // its setFocus does nothing and the list keeps the focus.
    Button(1132)->setFocus(Qt::OtherFocusReason);
}

void CTessarinDlg::ShowBusyIndicator(bool shown) {
    parts_->busyIndicator->setVisible(shown);
}

void CTessarinDlg::ShowBusyFrame(int frame) {
    // Valid frames run from 0 to kCount - 1; any other number leaves the current picture in place.
    if (frame < 0 || frame >= BusyFrames::kCount) {
        return;
    }
    parts_->busyIndicator->setPixmap(parts_->busyFrames.Frame(frame));
}

void CTessarinDlg::EndWithBaseCancel() {
    // reject() here just hides the window, so ending the dialog has to go to the base class
    // directly.
    CBaseDialog::done(QDialog::Rejected);
}

CPngButton* CTessarinDlg::Button(int controlId) {
    // find is used so that asking for an unknown id does not add an empty entry to the map. The
    // result is then null, and callers that use it unchecked must pass the id of a created button.
    const auto found = parts_->buttons.find(controlId);
    return found != parts_->buttons.end() ? found->second : nullptr;
}

QComboBox* CTessarinDlg::LightingModeList() {
    return parts_->modeList;
}

QComboBox* CTessarinDlg::PatternList() {
    return parts_->patternList;
}

QWidget* CTessarinDlg::LightingControl(int controlId) {
    const auto found = parts_->lighting.find(controlId);
    return found != parts_->lighting.end() ? found->second : nullptr;
}

void CTessarinDlg::reject() {
    // QDialog's own reject would finish the dialog; here it goes on running out of sight.
    HideToTray();
}

void CTessarinDlg::closeEvent(QCloseEvent* event) {
    // Ignoring the event tells Qt not to close the window, which is then hidden instead.
    event->ignore();
    HideToTray();
}

bool CTessarinDlg::eventFilter(QObject* watched, QEvent* event) {
    const bool pressed = event->type() == QEvent::KeyPress;
    if (pressed || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // True when the widget receiving the key has the focus itself and is an AccessibleButton.
        // The dynamic_cast crosses from QWidget to that second base class, as PictureButton has
        // it, and gives null for other widgets.
        const bool toFocusedButton = widget != nullptr && widget->hasFocus() &&
                                     dynamic_cast<const AccessibleButton*>(widget) != nullptr;
        switch (FilterKey(key->key(), pressed, toFocusedButton)) {
            case KeyVerdict::Pass:
                break;
            case KeyVerdict::Swallow:
                // Returning true stops the event here, so neither the widget nor the base class
                // sees it.
                return true;
            case KeyVerdict::OpenHelp:
                OpenHelpPage();
                return true;
        }
    }
    return CBaseDialog::eventFilter(watched, event);
}

void CTessarinDlg::paintEvent(QPaintEvent* event) {
    if (!isMinimized()) {
        CBaseDialog::paintEvent(event);
        return;
    }
    if (parts_->icon.isNull()) {
        return;
    }
    QPainter painter(this);
    const QRect place(QPoint(0, 0), parts_->icon.size());
    // Moves the icon so that the two centres meet. For a 128 by 128 icon in a 200 by 200 window
    // the centres are 63 and 99, so it is drawn at 36, 36.
    painter.drawImage(place.translated(rect().center() - place.center()), parts_->icon);
}

void CTessarinDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The menu opens over the bare window. Over a child widget, or before Initialise has filled
    // the menu, the event is passed on.
    if (childAt(event->pos()) != nullptr || parts_->systemMenu->isEmpty()) {
        event->ignore();
        return;
    }
    parts_->systemMenu->popup(event->globalPos());
    event->accept();
}

void CTessarinDlg::OpenHelpPage() {
    OpenHelp(GetAppPaths().programFolder, parts_->openUrl);
}

void CTessarinDlg::OpenLink(int linkIndex) {
    // An index outside the three stored links, 0 to 2, is ignored.
    if (linkIndex >= 0 && linkIndex < static_cast<int>(parts_->links.size())) {
        OpenWebLink(parts_->links[static_cast<std::size_t>(linkIndex)], parts_->openUrl);
    }
}

void CTessarinDlg::InstallKeyFilter() {
    // Qt keeps a filter object once per receiver, so running this again does not make a key event
    // arrive twice.
    installEventFilter(this);
    // Popups (the lists' drop-downs, the menu) keep their own keys.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isWindow()) {
            child->installEventFilter(this);
        }
    }
}

}  // namespace tessarin
