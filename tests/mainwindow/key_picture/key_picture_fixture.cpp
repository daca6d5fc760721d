/*
 * Gives each key picture test its own model and device state and puts the old model back
 * afterwards. The constructor resets the request layer and device state, then swaps a new image
 * and an empty macro list into the global model. The helpers that reach into the model take its
 * lock themselves.
 */
#include "key_picture_fixture.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "device/device_state.h"
#include "device/transport/request_layer.h"
#include "model/keys/key_button_table.h"
#include "presentation/language/language.h"
#include "presentation/skin/png_button.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

KeyPictureTest::KeyPictureTest() {
    ResetRequestLayer();
    ResetDeviceState();
    std::filesystem::copy_file(SourceFolder() / "assets" / "lang" / "Lang0409.ini",
                               ProgramFolder() / "Lang0409.ini",
                               std::filesystem::copy_options::overwrite_existing);
    std::lock_guard lock(ModelLock());
    savedImage_ = std::move(Model().image);
    savedMacros_ = std::move(Model().macros);
    Model().image = std::make_unique<ProfileImage>();
    // After a move assignment the standard leaves the source vector's content unspecified, so it
    // is emptied explicitly.
    Model().macros.clear();
}

KeyPictureTest::~KeyPictureTest() {
    std::lock_guard lock(ModelLock());
    Model().image = std::move(savedImage_);
    Model().macros = std::move(savedMacros_);
    ResetRequestLayer();
    ResetDeviceState();
}

void KeyPictureTest::Assign(std::size_t profile, KeySlot slot, std::uint16_t type,
                            std::uint32_t parameter) {
    std::lock_guard lock(ModelLock());
    // Only type and parameter are set; the entry's other fields keep their values.
    KeyAction& entry = Model().image->entries[EntryIndex(profile, slot)];
    entry.type = type;
    entry.parameter = parameter;
}

KeyAction KeyPictureTest::Entry(std::size_t profile, KeySlot slot) {
    std::lock_guard lock(ModelLock());
    // Returns a copy, which stays valid once the lock is released.
    return Model().image->entries[EntryIndex(profile, slot)];
}

QString KeyPictureTest::Tip(int controlId) {
    const TooltipControl* tip = window().Button(controlId)->Tooltip();
    return tip != nullptr ? tip->Text() : QString();
}

bool KeyPictureTest::Checked(int controlId) {
    return window().Button(controlId)->IsChecked();
}

int KeyPictureTest::ButtonOfKey(KeyId id) {
    const auto& table = KeyButtonTable();
    const auto found = std::ranges::find(table, id, &KeyButton::keyId);
    // 0 means that no button in the table carries this key.
    return found != table.end() ? found->controlId : 0;
}

QString Summary(const std::u16string& prefix, std::initializer_list<const char*> keys,
                const std::u16string& tail) {
    std::u16string text = prefix;
    for (const char* key : keys) {
        // Nothing is put between the texts, so a closing bracket has to come with the tail, as in
        // KeyName(kA) + u")".
        text += LangText(key);
    }
    return QString::fromStdU16String(text + tail);
}

}  // namespace tessarin::testing
