#pragma once

#include <QPointer>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "editors/key_dialog/composite_controls.h"
#include "editors/key_dialog/key_dialog_host.h"
#include "editors/key_dialog/working_macros.h"
#include "editors/recorder/macro_recorder.h"
#include "platform/keyboard/keyboard_grab.h"
#include "presentation/skin/base_dialog.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace tessarin {

class CPngButton;
class ColorStatic;
class FocusFrame;
class MacroActionList;

// The key assignment dialog: what one key does (another key or a mouse action, a macro, a
// multimedia function or a keyboard function) and the macros, edited on copies that Apply
// hands to the model.
class Tessarin_DlgComposite : public CBaseDialog {
  public:
    // The skin file is Skins/Composite.ini in the program folder.
    explicit Tessarin_DlgComposite(KeyDialogHost& host, QWidget* parent = nullptr);
    ~Tessarin_DlgComposite() override;
    Tessarin_DlgComposite(const Tessarin_DlgComposite&) = delete;
    Tessarin_DlgComposite& operator=(const Tessarin_DlgComposite&) = delete;

    // Opens the dialog for the key button (1143: G9 in macro-only mode) and runs it modally;
    // the dialog's result, or -1 for a button that is no key or while the profile is unknown.
    int OpenForKey(int buttonId);
    // Cancels the dialog when it is open. Always 1.
    int CloseIfOpen();
    bool IsOpen() const { return openCount_ > 0; }
    // Every text of the dialog in the language of the index.
    void RefreshTexts(int languageIndex);

    // OpenForKey's work without the modal run: the dialog is initialised and shown. False
    // when it does not open.
    bool ShowForKey(int buttonId);

    // What ends the program when one of the dialog's pictures is missing (at once, exit
    // code 0, unless replaced).
    void SetMissingPictureAction(std::function<void()> action);
    // The recorder's clock (a monotonic clock unless replaced).
    void SetTickSource(TickSource clock);
    // The on-screen keyboards tried by 1132, in order.
    void SetOnScreenKeyboards(std::vector<std::filesystem::path> programs);

    // What the dialog shows, for the program's own checks and its tests.
    QWidget* Control(int controlId) const;
    CPngButton* Button(int controlId) const;
    MacroActionList& ActionList() const { return *actionList_; }
    MacroRecorder& Recorder() const { return *recorder_; }
    int PageKind() const { return pageKind_; }
    int CurrentMacro() const { return currentMacro_; }
    std::uint16_t Slot() const { return slot_; }
    bool IsMacroOnly() const { return macroOnly_; }
    bool IsApplyEnabled() const { return applyEnabled_; }
    // Whether the next key pressed is captured (single-key page). One key is captured, then the
    // keys work the dialog again until the key field is activated (Enter, Space or a click).
    bool IsCaptureArmed() const { return captureArmed_; }
    const FocusFrame& KeyboardFocusFrame() const { return *focusFrame_; }
    const WorkingMacros& Macros() const { return macros_; }

    // Apply 1015, OK 1 and Cancel 2.
    void Apply();
    void accept() override;
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void PlaceControls();
    void ApplyLabelLooks();
    void FillChoiceLists(int languageIndex);
    bool Initialise();
    void Closing();
    void PlaceBesideKeyButton();
    void SetApplyEnabled(bool enabled);
    void SetActionButtonsEnabled();

    // Pages.
    void ShowPage(bool opening);
    void ShowPageControls(composite::Page page);
    void SetPanelSet(composite::PictureSet set);
    void ChooseKeyOrMouse(bool mouse);
    void OnTab(int controlId);
    void OnClear();
    void StartCapture();
    void StopCapture();
    void ArmCapture();
    void DisarmCapture();
    void ShowCaptureState();
    void PlaceCaptureHint();
    bool OnCaptureKey(QKeyEvent& event, QWidget& receiver);
    void Capture(KeyId keyId);

    // Keyboard and screen readers.
    void SetUpKeyboardAccess();
    void RefreshAccessibleTexts(int languageIndex);
    void NameKeyField();
    void TellTabsSelected();
    void PressFocusedButton(QWidget& receiver);

    // Macros.
    void FillMacroCombo();
    void SelectMacro(int index);
    void ShowMacro();
    void StoreCurrentMacro();
    void OnMacroSelected(int index);
    void OnLoopCountEdited();
    void OnAddMacro();
    void OnDeleteMacro();
    void OnMacroNameTyped(const QString& text);
    void OnRecordDelayClicked();
    void UpdateMemoryMeter();
    std::uint8_t LoopCountValue() const;

    KeyDialogHost& host_;
    std::map<int, CPngButton*> buttons_;
    std::map<int, ColorStatic*> labels_;
    std::map<int, QWidget*> controls_;
    QLineEdit* keyField_ = nullptr;
    QCheckBox* keyCheck_ = nullptr;
    QCheckBox* mouseCheck_ = nullptr;
    QCheckBox* recordDelayCheck_ = nullptr;
    QComboBox* mouseCombo_ = nullptr;
    QComboBox* mediaCombo_ = nullptr;
    QComboBox* functionCombo_ = nullptr;
    QComboBox* macroCombo_ = nullptr;
    QLineEdit* loopCount_ = nullptr;
    MacroActionList* actionList_ = nullptr;
    std::unique_ptr<MacroRecorder> recorder_;
    KeyboardGrab captureGrab_;
    TickSource clock_;
    std::function<void()> missingPicture_;
    std::vector<std::filesystem::path> onScreenKeyboards_;
    FocusFrame* focusFrame_ = nullptr;

    WorkingMacros macros_;
    std::uint16_t slot_ = 0;
    int buttonId_ = 0;
    int profile_ = 0;
    bool macroOnly_ = false;
    int pageKind_ = 0;
    std::uint32_t initialParameter_ = 0;
    std::uint32_t capturedKeyId_ = 0;
    int currentMacro_ = -1;
    int newNameCounter_ = 0;  // kept between openings
    bool firstShow_ = true;
    int recordDelayFlag_ = 0;
    bool applyEnabled_ = false;
    int openCount_ = 0;
    bool refillGuard_ = false;
    bool capturing_ = false;       // the single-key page is shown
    bool captureArmed_ = false;    // the next key is captured
    quint32 heldCapturedKey_ = 0;  // native code of the captured key until it is let go
    int textLanguage_ = 0;
};

}  // namespace tessarin
