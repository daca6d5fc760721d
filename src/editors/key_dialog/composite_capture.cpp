#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <array>

#include "common/text.h"
#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "platform/keyboard/native_key_event.h"
#include "presentation/language/language.h"
#include "presentation/skin/color_static.h"
#include "presentation/skin/png_button.h"

namespace tessarin {

using namespace composite;

namespace {

constexpr KeyId kPrintScreen = 0x137;
// Left and right Super and the menu key: the desktop would take them.
constexpr std::array<KeyId, 3> kDesktopKeys{0x15B, 0x15C, 0x15D};

// The capture hint sits under the mouse list, as wide as the page's hint.
constexpr int kHintSpacing = 14;
constexpr int kHintBottomMargin = 8;
constexpr int kHintMinHeight = 20;

bool ActivatesField(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace

void Tessarin_DlgComposite::StartCapture() {
    capturing_ = true;
    heldCapturedKey_ = 0;
    ArmCapture();
}

void Tessarin_DlgComposite::StopCapture() {
    capturing_ = false;
    captureArmed_ = false;
    heldCapturedKey_ = 0;
    captureGrab_.Release();
    labels_.at(kCaptureHint)->hide();
}

void Tessarin_DlgComposite::ArmCapture() {
    if (!capturing_) {
        return;
    }
    captureArmed_ = true;
    captureGrab_.Grab(*this);
    ShowCaptureState();
}

void Tessarin_DlgComposite::DisarmCapture() {
    captureArmed_ = false;
    captureGrab_.Release();
    ShowCaptureState();
}

void Tessarin_DlgComposite::ShowCaptureState() {
    ColorStatic& hint = *labels_.at(kCaptureHint);
    const bool keyMode = capturing_ && keyCheck_->isChecked();
    const std::u16string text = captureArmed_ ? GetLangText("CAPTURE_HINT_WAITING", textLanguage_)
                                              : GetLangText("CAPTURE_HINT_IDLE", textLanguage_);
    hint.setText(QString::fromStdU16String(text));
    hint.setVisible(keyMode);
    keyField_->setAccessibleDescription(keyMode ? hint.text() : QString());
}

void Tessarin_DlgComposite::PlaceCaptureHint() {
    const QRect pageHint = labels_.at(kSingleHint)->geometry();
    const QRect panel = buttons_.at(kPanel)->geometry();
    const int top = mouseCombo_->geometry().bottom() + kHintSpacing;
    const int height = std::max(kHintMinHeight, panel.bottom() - kHintBottomMargin - top);
    labels_.at(kCaptureHint)->setGeometry(pageHint.left(), top, pageHint.width(), height);
}

void Tessarin_DlgComposite::NameKeyField() {
    const QString held = keyField_->text();
    const std::u16string name =
        held.isEmpty()
            ? GetLangText("ACC_KEY_FIELD_EMPTY", textLanguage_)
            : FormatWithText(GetLangText("ACC_KEY_FIELD", textLanguage_), held.toStdU16String());
    keyField_->setAccessibleName(QString::fromStdU16String(name));
}

// True when the key is the capture's: captured, or swallowed while waiting for one.
bool Tessarin_DlgComposite::OnCaptureKey(QKeyEvent& event, QWidget& receiver) {
    // The rest of the captured keystroke (repeats and the release) belongs to the capture.
    if (heldCapturedKey_ != 0 && event.nativeScanCode() == heldCapturedKey_) {
        if (event.type() == QEvent::KeyRelease && !event.isAutoRepeat()) {
            heldCapturedKey_ = 0;
        }
        return true;
    }
    if (!captureArmed_) {
        if (&receiver != keyField_ || !keyField_->isEnabled() || !ActivatesField(event.key())) {
            return false;
        }
        if (event.type() == QEvent::KeyPress && !event.isAutoRepeat()) {
            ArmCapture();
        }
        return true;
    }
    const std::optional<KeyMessage> message = KeyMessageFromKeyEvent(event);
    const KeyId keyId =
        message ? KeyIdFromKeyMessage(message->virtualKey, message->keystrokeFlags) : kNoKey;
    if (keyId == kNoKey || IsMediaKey(keyId)) {
        return false;
    }
    const bool desktopKey =
        std::find(kDesktopKeys.begin(), kDesktopKeys.end(), keyId) != kDesktopKeys.end();
    const bool keyMode = keyCheck_->isChecked();
    const bool release = IsReleaseMessage(*message);
    const bool firstPress = !release && !IsRepeatedPress(*message);
    if (desktopKey || (keyMode && firstPress) || keyId == kPrintScreen) {
        Capture(keyId);
        heldCapturedKey_ = release ? 0 : event.nativeScanCode();
        DisarmCapture();
        return true;
    }
    // With a mouse action chosen the other keys work the page.
    return keyMode;
}

void Tessarin_DlgComposite::Capture(KeyId keyId) {
    // The key the person pressed is what they see and what Apply writes: a mouse choice gives
    // way to it.
    if (mouseCheck_->isChecked()) {
        ChooseKeyOrMouse(false);
    }
    capturedKeyId_ = keyId;
    keyField_->setText(QString::fromStdU16String(KeyName(keyId)));
    pageKind_ = kActionKey;
    SetApplyEnabled(true);
}

}  // namespace tessarin
