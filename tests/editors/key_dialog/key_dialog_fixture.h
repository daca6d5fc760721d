#pragma once

#include <QKeyEvent>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editors/key_dialog/tessarin_dlg_composite.h"
#include "fake_key_dialog_host.h"
#include "model/profile/profile_image.h"
#include "platform/window/message_box.h"
#include "presentation/skin/png_button.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

// Control ids of key buttons of the main window used by the tests.
inline constexpr int kAButton = 1058;  // the A key (key id and slot 0x1E)
inline constexpr int kBButton = 1075;  // the B key (0x30)

// A key table entry of the type with the parameter and code.
inline KeyAction Action(std::uint16_t type, std::uint32_t parameter, std::uint16_t code = 0) {
    return KeyAction{
        .type = type, .code = code, .parameter = parameter, .reserved0 = 0, .reserved1 = 0};
}

// The build's skin and language files, English, an empty model and a dialog over a fake main
// window; message boxes are answered by the test.
class KeyDialogTest : public ::testing::Test {
  protected:
    KeyDialogTest();
    ~KeyDialogTest() override;
    void SetUp() override;

    // The dialog open for the button, which must succeed.
    void Open(int buttonId);
    // Clicks the dialog's image button (it must be enabled).
    void Click(int controlId);
    // A key of the Linux input code (the window system's native code is 8 above it) pressed,
    // released or auto-repeated, sent to the widget that has the keyboard focus, with the Qt
    // key and modifiers the window system would give.
    void SendKey(std::uint16_t evdevCode, QEvent::Type type, bool autoRepeat = false, int qtKey = 0,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void PressAndRelease(std::uint16_t evdevCode, int qtKey = 0,
                         Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Entries of the model, under its lock.
    KeyAction Entry(int profile, int slot) const;
    void SetEntry(int profile, int slot, KeyAction action);
    // A stored macro with the id, name and number of actions.
    void StoreMacro(std::uint16_t id, const std::u16string& name, int actions = 0);
    std::vector<MacroBlock> StoredMacros() const;

    // Types into a line edit as a person does (textEdited follows).
    static void Type(QWidget& field, const QString& text);

    Tessarin_DlgComposite& dialog() { return *dialog_; }

    ScopedAppPaths app_;
    FakeKeyDialogHost host_;
    std::unique_ptr<Tessarin_DlgComposite> dialog_;
    std::vector<std::string> asked_;  // keys of the message boxes shown
    MessageAnswer answer_ = MessageAnswer::Yes;
    bool pictureMissing_ = false;
};

}  // namespace tessarin::testing
