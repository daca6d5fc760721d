/*
 * Feeds raw message and timer numbers to the two dispatch functions and compares the words
 * recorded by the actions they call. The numbers are written out instead of taken from
 * message_codes.h, so the expected values do not move along with a changed constant.
 */
#include "mainwindow/messages/message_routes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/events/message_codes.h"

namespace tessarin {
namespace {

// An override adds one word and does nothing else. RefreshLanguage adds its index as well, so the
// value chosen by the dispatcher can be seen.
class RecordingActions : public WindowActions {
  public:
    void ExitSystem() override { calls.push_back("exit"); }
    void OpenMainWindow() override { calls.push_back("open"); }
    void CheckFirmware() override { calls.push_back("firmware"); }
    void ContinueStartup() override { calls.push_back("startup"); }
    void RefreshFromActiveProfile() override { calls.push_back("profile"); }
    void RefreshBank() override { calls.push_back("bank"); }
    void RefreshLanguage(int index) override {
        calls.push_back("language " + std::to_string(index));
    }
    void CloseEditors() override { calls.push_back("removal"); }
    void NextBusyFrame() override { calls.push_back("busy"); }
    void LightingChangedOnKeyboard() override { calls.push_back("lighting"); }
    void ProfileChangedOnKeyboard() override { calls.push_back("keyboard profile"); }

    std::vector<std::string> calls;
};

struct MessageCase {
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    std::string expected;  // "" when nothing may run
};

TEST(MessageRoutesTest, EachMessageRunsOnlyWithItsCode) {
    // Language indexes 2 and 3 pass unchanged, while 4 and -1 become 0. The removal message runs
    // with either wParam, as it has no code to match.
    const MessageCase cases[] = {
        {0x4D4B, 0x4C4C494B, 0, "exit"},
        {0x4D4B, 0x4B494C4C, 0, ""},  // "KILL" in the other byte order
        {0x4D4B, 0, 0, ""},
        {0x5350, 0x4F50454E, 0, "open"},
        {0x5350, 0x00564552, 0, "firmware"},
        {0x5350, 0x4C4C494B, 0, ""},
        {0x4D4E, 0x494E4954, 0, "startup"},
        {0x4D4E, 0x494E4955, 0, ""},
        {0x5452, 0x50524F46, 0, "profile"},
        {0x5452, 0x4F50454E, 0, ""},
        {0x5045, 0x004C4544, 0, "bank"},
        {0x5045, 0x4C454400, 0, ""},
        {0x5041, 0x4C414E47, 2, "language 2"},
        {0x5041, 0x4C414E47, 3, "language 3"},
        {0x5041, 0x4C414E47, 4, "language 0"},
        {0x5041, 0x4C414E47, -1, "language 0"},
        {0x5041, 0x474E414C, 1, ""},
        {0x4753, 0, 0, "removal"},
        {0x4753, 0x12345678, 9, "removal"},
        {0x4D4C, 0x4C4C494B, 0, ""},  // no such message
        {0x28D1, 1178, 5, ""},        // the slider notice belongs to the lighting panel
    };
    for (const MessageCase& c : cases) {
        // A new recorder for each row keeps one row's calls out of the next.
        RecordingActions actions;
        // The result is 0 whether or not an action ran, so only the record tells the two apart.
        EXPECT_EQ(DispatchWindowMessage(actions, c.message, c.wParam, c.lParam), 0);
        // An empty word stands for an empty list, not for a list with one empty entry.
        const std::vector<std::string> expected =
            c.expected.empty() ? std::vector<std::string>{} : std::vector{c.expected};
        EXPECT_EQ(actions.calls, expected) << std::hex << c.message << " " << c.wParam;
    }
}

TEST(MessageRoutesTest, TimersRunTheirOwnAction) {
    RecordingActions actions;
    // 1052 and 0 have no action, so five ids leave three words, in the order sent.
    for (const std::uint32_t id : {1050u, 1051u, 1056u, 1052u, 0u}) {
        DispatchWindowTimer(actions, id);
    }
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"busy", "lighting", "keyboard profile"}));
}

}  // namespace
}  // namespace tessarin
