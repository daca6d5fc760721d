#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "device/events/main_window_port.h"
#include "platform/desktop/url_opener.h"
#include "presentation/skin/base_dialog.h"

class QComboBox;
class QContextMenuEvent;

namespace tessarin {

class CPngButton;
class FocusFrame;
struct MainControl;

// The main window: a borderless skinned dialog carrying the keyboard picture, the lighting
// panel's controls and the profile, apply and window buttons. It lives for the whole run and is
// hidden most of the time. What its buttons do beyond the window itself goes through Actions,
// which the program connects.
class CTessarinDlg : public CBaseDialog {
  public:
    struct Actions {
        std::function<void()> apply{};                     // Apply 1006, and OK before it hides
        std::function<void()> exitSystem{};                // Close 1124
        std::function<void()> showAbout{};                 // the system menu's About
        std::function<void()> openProfileManager{};        // profile name 1005
        std::function<void()> openButtonMenu{};            // Menu 1139
        std::function<void(int profile)> selectProfile{};  // 1135-1137 give 0-2
        std::function<void()> restoreDefaults{};           // Default 1138
        std::function<void(int index)> setReportRate{};    // 1147, 1168-1170 give 0-3
        std::function<void(int controlId)> keyButton{};    // key, Fn and D buttons (OnKeyButton)
        std::function<void(int controlId)> openForKey{};   // G buttons; 1143 for Macro 1007
    };

    // The skin file is Skins/Main.ini in the program folder.
    explicit CTessarinDlg(QWidget* parent = nullptr);
    ~CTessarinDlg() override;
    CTessarinDlg(const CTessarinDlg&) = delete;
    CTessarinDlg& operator=(const CTessarinDlg&) = delete;

    void SetActions(Actions actions);
    // How the help page and the link addresses reach the desktop (the desktop's own handler
    // unless replaced).
    void SetUrlOpener(UrlOpener opener);

    // The window's user-interface half of start-up: background and shape, the main pictures,
    // the link addresses, every control placed, skinned and labelled, the caption, and the text
    // refresh for the current language. False when the background or mask picture, or one of
    // the eleven main pictures, cannot be loaded: the program then ends with exit code 0 and no
    // message. The window stays hidden.
    bool Initialise();

    // The language refresh's work on this window (captions, tooltips, the names assistive
    // technology reads), with the texts of the language index 0 to 3 (any other index reads
    // as 0).
    void RefreshTexts(int languageIndex);
    // The lighting panel's labels from section "LIGHT" (part of the text refresh).
    void RefreshLightingTexts(int languageIndex);

    // Enables Apply 1006 and stores the flag, or disables it and clears the flag.
    void SetModified(bool modified);
    bool IsModified() const;

    // The bank refresh: the G buttons' assigned looks and tooltips from the key actions of the
    // current bank in the active profile, read under the model lock.
    void RefreshGKeyLooks();
    // The assigned looks and tooltips of all 117 key buttons from the active profile.
    void RefreshKeySummaries();
    // Every key of the active profile (of the G keys, the current bank's) gets its default
    // function; the summaries follow and the configuration is marked modified.
    void ClearProfileKeys();
    // The being-edited look of a G or key button while the key dialog is open for it, or its
    // ordinary look again. Other ids are left alone.
    void ShowKeyBeingEdited(int controlId, bool beingEdited);
    // Frames and assigned looks off on every G, key and Fn button.
    void ClearKeyLooks();
    // The A/B indicator's pictures and the G buttons' texts for the bank.
    void ShowBankIndicator(KeyBank bank);

    // The flip group: enables F1-F4 (setting 0) or D1-D6 (setting 1) and gives FLIP_0 its
    // pictures from the stored setting; ToggleFlip stores the other value and applies it.
    void ApplyFlipSetting();
    void ToggleFlip();
    int FlipSetting() const;

    // The caption of the profile name button 1005.
    void ShowProfileName(const QString& name);
    // The names of the direction pictures 1149 and 1150 for the lighting mode: spreading and
    // gathering, up and down, or left and right.
    void NameDirectionControls(int modeCode);

    // Shows the window in its normal state with a taskbar button, in front. Hiding it again
    // (HideToTray) takes the taskbar button away.
    void ShowWithTaskbarButton();
    void HideToTray();

    // Focus to the lighting-mode list 1146, then to the left arrow 1132 (removal notice).
    void MoveFocusAfterRemoval();

    // The busy indicator 1177: shown or hidden, and its frame 0-9 (pictures jdt1 to jdt10).
    void ShowBusyIndicator(bool shown);
    void ShowBusyFrame(int frame);

    // The help's first page (F1).
    void OpenHelpPage();

    // Ends the run the skinned base's own way (its pictures released, result Rejected),
    // bypassing the window's Cancel, which only hides it.
    void EndWithBaseCancel();

    // Nullptr for an id the window does not have as an image button.
    CPngButton* Button(int controlId);
    QComboBox* LightingModeList();
    QComboBox* PatternList();
    // A control of the lighting panel by id (labels, pictures, sliders, lists, buttons);
    // nullptr for any other id.
    QWidget* LightingControl(int controlId);
    // An image button or a control of the lighting panel by id; nullptr for any other id.
    QWidget* Control(int controlId);
    // The key of the keyboard picture that Tab reaches now.
    QWidget* PictureTabStop() const;
    // The frame drawn over the control that has the keyboard focus.
    const FocusFrame& Frame() const;

  protected:
    void reject() override;  // Esc is filtered; Cancel and closing hide the window
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The background's menu stands for the system menu: it holds "&About...".
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    struct Parts;

    void CreateControls();
    void CreateMainControls();
    void CreateKeyButtons();
    void CreateLightingControls();
    CPngButton* AddButton(int controlId);
    void PlaceKeyButtons();
    void PlaceMainControls();
    void PlaceFlipGroup();
    void PlaceLightingControls();
    void InstallPaintHooks();
    void PlaceArrow(bool left);
    void LoadLightingPictures();
    void InitLightingSliders();
    void OnMainControl(const MainControl& control);
    void OnKeyButtonClicked(int controlId);
    void OnGButtonClicked(int controlId);
    void OpenLink(int linkIndex);
    void InstallKeyFilter();
    // Focus policies, the keyboard picture as one Tab stop, the Tab order and the focus frame.
    void SetUpKeyboardUse();
    // Every button of the keyboard picture: G keys, keys, Fn, D1-D6.
    std::vector<QWidget*> PictureKeys();
    void RefreshAccessibleNames(int languageIndex);
    void NameProfileManager(int languageIndex);
    void NameBankIndicator(int languageIndex);
    void NameDirections(int languageIndex);
    // The key buttons' names from the active profile, as the key summaries give them.
    void RefreshKeyNames();

    Parts* parts_;
    Actions actions_;
    bool modified_ = false;
};

}  // namespace tessarin
