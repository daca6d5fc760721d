/*
 * Puts the settings, device state and model into a known start, builds the dialog over the fake
 * host, and lets tests click, send keys and reach the model. The constructor clears the state
 * before SetUp creates the dialog, and the destructor closes the dialog before it resets the rest.
 * The model helpers take ModelLock themselves and hold it only until they return.
 */
#include "key_dialog_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <mutex>

#include "device/device_state.h"
#include "model/profile/model_state.h"
#include "presentation/language/language.h"
#include "presentation/skin/png_button.h"
#include "shell/settings/registry_values.h"

namespace tessarin::testing {

KeyDialogTest::KeyDialogTest() {
    WriteDword(kUserKey, kLanguageIdValue, kLanguageEnglish);
    ResetDeviceState();
    std::lock_guard lock(ModelLock());
    ModelState& model = Model();
    model.image = std::make_unique<ProfileImage>();
    std::memset(model.image.get(), 0, sizeof(ProfileImage));
    model.macros.clear();
    for (StringEntry& entry : model.strings) {
        entry = StringEntry{};
    }
    model.stringBytes = 0;
}

KeyDialogTest::~KeyDialogTest() {
    // dialog_ is null when SetUp skipped the test. The dialog goes before the presenter, so a
    // question asked while it closes would still get the test's answer.
    if (dialog_) {
        dialog_->CloseIfOpen();
    }
    dialog_.reset();
    SetMessageBoxPresenter(nullptr);
    ResetDeviceState();
}

void KeyDialogTest::SetUp() {
    if (!std::filesystem::exists(BinFolder() / "Skins" / "Composite.ini")) {
        GTEST_SKIP() << "no skin in " << BinFolder();
    }
    // The lambda keeps this, so the destructor has to remove it. answer_ is read at each question,
    // so a test can change it between two.
    SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
        asked_.push_back(request.key);
        return answer_;
    });
    dialog_ = std::make_unique<Tessarin_DlgComposite>(host_);
    dialog_->SetMissingPictureAction([this] { pictureMissing_ = true; });
    dialog_->SetOnScreenKeyboards({});
}

void KeyDialogTest::Open(int buttonId) {
    // A failed ASSERT ends only this helper; the calling test goes on.
    ASSERT_TRUE(dialog_->ShowForKey(buttonId)) << buttonId;
    ASSERT_TRUE(dialog_->IsOpen());
}

void KeyDialogTest::Click(int controlId) {
    CPngButton* button = dialog_->Button(controlId);
    ASSERT_NE(button, nullptr) << controlId;
    ASSERT_TRUE(button->isEnabled()) << controlId;
    button->click();
}

void KeyDialogTest::SendKey(std::uint16_t evdevCode, QEvent::Type type, bool autoRepeat, int qtKey,
                            Qt::KeyboardModifiers modifiers) {
    // Keys go to the focused widget only if it is inside this dialog; otherwise the dialog itself
    // gets them.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr || target->window() != dialog_.get()) {
        target = dialog_.get();
    }
    // KEY_B, for example, is code 48 and is sent with native code 56.
    QKeyEvent event(type, qtKey, modifiers, evdevCode + 8u, 0, 0, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

void KeyDialogTest::PressAndRelease(std::uint16_t evdevCode, int qtKey,
                                    Qt::KeyboardModifiers modifiers) {
    SendKey(evdevCode, QEvent::KeyPress, false, qtKey, modifiers);
    SendKey(evdevCode, QEvent::KeyRelease, false, qtKey, modifiers);
}

KeyAction KeyDialogTest::Entry(int profile, int slot) const {
    std::lock_guard lock(ModelLock());
    return Model().image->entries[EntryIndex(static_cast<std::size_t>(profile),
                                             static_cast<std::size_t>(slot))];
}

void KeyDialogTest::SetEntry(int profile, int slot, KeyAction action) {
    std::lock_guard lock(ModelLock());
    Model().image->entries[EntryIndex(static_cast<std::size_t>(profile),
                                      static_cast<std::size_t>(slot))] = action;
}

void KeyDialogTest::StoreMacro(std::uint16_t id, const std::u16string& name, int actions) {
    MacroBlock block;
    // The zeros also end the name, so it must be shorter than block.name, and the actions must fit
    // block.actions. Three actions become delays 0, 10 and 20 as press, release, press.
    std::memset(&block, 0, sizeof block);
    std::copy(name.begin(), name.end(), block.name);
    block.loopCount = 1;
    block.macroId = id;
    block.actionCount = static_cast<std::uint16_t>(actions);
    for (int i = 0; i < actions; ++i) {
        block.actions[i] = MacroAction{.delay = 10u * static_cast<std::uint32_t>(i),
                                       .keyId = 0x1E,
                                       .release = static_cast<std::uint16_t>(i % 2)};
    }
    std::lock_guard lock(ModelLock());
    Model().macros.push_back(block);
}

std::vector<MacroBlock> KeyDialogTest::StoredMacros() const {
    std::lock_guard lock(ModelLock());
    return Model().macros;
}

void KeyDialogTest::Type(QWidget& field, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(&field);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    // Typing an empty string would send no key and leave the old text, so the selected text is
    // removed with Delete.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    QTest::keyClicks(edit, text);
}

}  // namespace tessarin::testing
