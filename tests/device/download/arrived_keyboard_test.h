#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/message_sink.h"
#include "device/transport/kbdsim_keyboard_test.h"
#include "model/keys/key_identity.h"
#include "model/profile/profile_image.h"
#include "support/scoped_app_paths.h"

namespace tessarin::testing {

struct ShownMessage {
    std::string key;
    std::u16string text;
    MessageButtons buttons = MessageButtons::Ok;
    bool keepOnTop = false;
    long long reportsWhenShown = -1;
};

// A virtual keyboard that has arrived as the presence worker leaves it: its default key table
// is the process's, its macro capacity and active profile are known. The model starts as a
// default image; messages are recorded.
class ArrivedKeyboardTest : public KbdsimKeyboardTest, private MessageSink {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Arrive();
    // Writes `area` into the keyboard's macro area in a session of its own.
    void WriteKeyboardMacroArea(const std::vector<std::uint8_t>& area);

    // The keyboard's own default table and its key at a position, as slot of the image.
    KeySlot SlotAt(std::size_t position) const;
    void Assign(std::size_t layer, std::size_t position, std::uint16_t type,
                std::uint32_t parameter);
    void SetString(std::size_t layer, std::size_t position, const std::u16string& text);

    std::vector<std::uint8_t> keyboardDefaults_;
    std::vector<ShownMessage> messages_;

  private:
    MessageAnswer Show(const Message& message) override;

    ScopedAppPaths paths_;
};

// A macro as the model holds it.
MacroBlock MakeMacro(std::uint16_t id, const std::u16string& name, std::uint8_t loopCount,
                     const std::vector<MacroAction>& actions);

}  // namespace tessarin::testing
