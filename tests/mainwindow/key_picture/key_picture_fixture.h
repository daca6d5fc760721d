#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "main_window_fixture.h"
#include "model/keys/key_identity.h"
#include "model/profile/model_state.h"

namespace tessarin::testing {

// The main window over the fixture skin with the shipped English texts, a fresh image in the
// model with no macros, the bank status at its start (bank A) and no active profile known.
class KeyPictureTest : public MainWindowTest {
  protected:
    KeyPictureTest();
    ~KeyPictureTest() override;

    static void Assign(std::size_t profile, KeySlot slot, std::uint16_t type,
                       std::uint32_t parameter = 0);
    static KeyAction Entry(std::size_t profile, KeySlot slot);
    // The button's tooltip text; empty when it has none.
    QString Tip(int controlId);
    bool Checked(int controlId);
    static int ButtonOfKey(KeyId id);

  private:
    std::unique_ptr<ProfileImage> savedImage_;
    std::vector<MacroBlock> savedMacros_;
};

// The key's name, then the language texts of the keys, then `tail`.
QString Summary(const std::u16string& prefix, std::initializer_list<const char*> keys,
                const std::u16string& tail = u"");

}  // namespace tessarin::testing
