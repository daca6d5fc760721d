/*
 * Tests that tooltips, the checked look and accessible names tell what the model holds for each
 * key. The tests write actions and macros into the model, have the window refresh, then read the
 * buttons. The active profile and the selected bank decide which entries count, so both are
 * switched to show that entries outside them are ignored. ClearProfileKeys works the other way
 * round: it changes the model and updates the buttons without a further refresh.
 */
#include <QAccessible>

#include <cstring>
#include <mutex>

#include "device/device_state.h"
#include "device/transport/request_layer.h"
#include "key_picture_fixture.h"
#include "model/keys/g_key_table.h"
#include "model/keys/media_table.h"
#include "presentation/skin/png_button.h"

namespace tessarin::testing {
namespace {

constexpr KeyId kEscKey = 0x001;
constexpr KeyId kA = 0x01E;
constexpr KeyId kB = 0x030;
constexpr KeyId kC = 0x02E;
constexpr KeyId kD = 0x020;
constexpr int kFnId = 1174;

TEST_F(KeyPictureTest, SummariesTellEachAssignmentAndShowTheAssignedLook) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    {
        // The lock is held for this block only, because Assign below takes it again.
        std::lock_guard lock(ModelLock());
        MacroBlock macro{};
        macro.macroId = 5;
        // sizeof counts the terminator too: five 2-byte units, 10 bytes, so the stored name is
        // terminated.
        std::memcpy(macro.name, u"Five", sizeof(u"Five"));
        Model().macros.push_back(macro);
    }
    // The low part of the parameter is the macro id, 0x42 here. With no macro to name, the
    // expected summary goes from the macro prompt straight to the closing bracket.
    Assign(0, kEscKey, kActionMacro, 0x30042);  // no macro has id 0x42
    Assign(0, kD, kActionMacro, 5);
    Assign(0, kA, kActionLaunch, 0);
    Assign(0, kB, kActionText, 0);
    Assign(1, kC, kActionKey, kA);  // another profile

    // No active profile is known yet, and the window then shows profile 0, so the entry for C in
    // profile 1 must not appear.
    dlg.RefreshKeySummaries();
    const struct {
        KeyId key;
        bool assigned;
        QString tip;
    } cases[] = {
        {kEscKey, true, Summary(KeyName(kEscKey), {"KEY_PROMPT_SET", "KEY_PROMPT_MACRO"}, u")")},
        {kD, true, Summary(KeyName(kD), {"KEY_PROMPT_SET", "KEY_PROMPT_MACRO"}, u"Five)")},
        {kA, true, Summary(KeyName(kA), {"KEY_PROMPT_SET"})},
        {kB, true, Summary(KeyName(kB), {"KEY_PROMPT_SET"})},
        {kC, false, Summary(KeyName(kC), {})},
    };
    for (const auto& c : cases) {
        const int id = ButtonOfKey(c.key);
        EXPECT_EQ(Checked(id), c.assigned) << c.key;
        EXPECT_EQ(Tip(id), c.tip) << c.key;
        EXPECT_TRUE(dlg.Button(id)->Tooltip()->IsActive()) << c.key;
    }
    EXPECT_FALSE(Tip(ButtonOfKey(kEscKey)).contains(QStringLiteral("#Error")));
    // Tip would return an empty string for a missing tooltip and for an empty one alike, so the
    // pointer itself is checked.
    EXPECT_EQ(dlg.Button(kFnId)->Tooltip(), nullptr);

    dlg.ShowWithTaskbarButton();
    EXPECT_EQ(PixelOf(*dlg.Button(ButtonOfKey(kA))), kDisableColour);
    EXPECT_EQ(PixelOf(*dlg.Button(ButtonOfKey(kC))), kNormalColour);

    // No entry changes here: the switch alone must bring out C's assignment and hide that of Esc.
    GetDeviceState().activeProfile = 1;
    dlg.RefreshKeySummaries();
    EXPECT_FALSE(Checked(ButtonOfKey(kEscKey)));
    EXPECT_EQ(Tip(ButtonOfKey(kC)),
              Summary(KeyName(kC), {"KEY_PROMPT_SET", "KEY_PROMPT_SINGLE"}, KeyName(kA) + u")"));
}

TEST_F(KeyPictureTest, GKeysReadTheCurrentBankAndAreG1ToG9InBothBanks) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    const std::array<int, kGKeysPerBank>& gIds = GKeyControlIds();
    // Bank A holds G1 to G9 in slots 256 to 264 and bank B in 265 to 273, so the same button reads
    // two slots nine apart.
    Assign(0, 258, kActionKey, kA);   // G3, bank A
    Assign(0, 267, kActionMedia, 0);  // G3, bank B
    Assign(0, 265, kActionDisabled);  // G1, bank B

    dlg.RefreshKeySummaries();
    EXPECT_TRUE(Checked(gIds[2]));
    EXPECT_FALSE(Checked(gIds[0]));
    EXPECT_EQ(Tip(gIds[2]),
              Summary(u"G3", {"KEY_PROMPT_SET", "KEY_PROMPT_SINGLE"}, KeyName(kA) + u")"));
    for (std::size_t n = 0; n < kGKeysPerBank; ++n) {
        // The number shown starts again in each bank: slot 265 reads G1, not G10.
        EXPECT_TRUE(Tip(gIds[n]).startsWith(QString("G%1").arg(n + 1))) << n;
    }

    FlipSelectedBank();  // bank B
    dlg.RefreshKeySummaries();
    EXPECT_TRUE(Checked(gIds[0]));
    EXPECT_EQ(Tip(gIds[0]), Summary(u"G1", {"KEY_PROMPT_SET"}));
    EXPECT_EQ(Tip(gIds[2]), Summary(u"G3", {"KEY_PROMPT_SET", "KEY_PROMPT_MEDIA"},
                                    KeyName(MediaTable()[0].keyId) + u")"));
    for (std::size_t n = 0; n < kGKeysPerBank; ++n) {
        EXPECT_TRUE(Tip(gIds[n]).startsWith(QString("G%1").arg(n + 1))) << n;
    }

    // The bank refresh follows the model too.
    Assign(0, 267, kActionDefault);
    Assign(0, 268, kActionMacro, 1);  // G4, bank B
    // This call alone has to pick up both changes, with G3 losing the assigned look and G4 gaining
    // it.
    dlg.RefreshGKeyLooks();
    EXPECT_FALSE(Checked(gIds[2]));
    EXPECT_EQ(Tip(gIds[2]), QStringLiteral("G3"));
    EXPECT_TRUE(Checked(gIds[3]));
}

TEST_F(KeyPictureTest, ClearProfileKeysResetsOnlyTheCurrentProfileAndBank) {
    CTessarinDlg& dlg = MakeInitialisedWindow();
    GetDeviceState().activeProfile = 1;
    FlipSelectedBank();  // bank B
    {
        std::lock_guard lock(ModelLock());
        // All five fields are filled in every entry, so a reset that misses a field, or reaches
        // into another profile or bank, shows up below.
        for (KeyAction& entry : Model().image->entries) {
            entry = {
                .type = kActionKey, .code = 7, .parameter = kA, .reserved0 = 1, .reserved1 = 2};
        }
    }
    dlg.RefreshKeySummaries();
    // Makes sure there is a look to clear and no modified flag yet; otherwise the checks after the
    // call would prove nothing.
    ASSERT_TRUE(Checked(ButtonOfKey(kEscKey)));
    ASSERT_FALSE(dlg.IsModified());

    dlg.ClearProfileKeys();
    EXPECT_TRUE(dlg.IsModified());
    for (int id : GKeyControlIds()) {
        EXPECT_FALSE(Checked(id)) << id;
    }
    EXPECT_FALSE(Checked(ButtonOfKey(kEscKey)));
    EXPECT_EQ(Tip(ButtonOfKey(kEscKey)), QString::fromStdU16String(KeyName(kEscKey)));

    const auto isClear = [](const KeyAction& e) {
        return e.type == 0 && e.code == 0 && e.parameter == 0 && e.reserved0 == 0 &&
               e.reserved1 == 0;
    };
    EXPECT_TRUE(isClear(Entry(1, kEscKey)));
    EXPECT_TRUE(isClear(Entry(1, 265)));   // G1, bank B
    EXPECT_TRUE(isClear(Entry(1, 273)));   // G9, bank B
    // The reset covers the ordinary keys of profile 1 and slots 265 to 273. Slot 256 belongs to
    // bank A, and profiles 0, 2 and 3 are not active.
    EXPECT_FALSE(isClear(Entry(1, 256)));  // bank A keeps its G keys
    EXPECT_FALSE(isClear(Entry(0, kEscKey)));
    EXPECT_FALSE(isClear(Entry(2, 265)));
    EXPECT_FALSE(isClear(Entry(3, kEscKey)));
}

// Assistive technology reads each key's name and what it does, as the summaries change.
TEST_F(KeyPictureTest, KeyNamesTellWhatEachKeyDoes) {
    constexpr KeyId kQ = 0x010;
    CTessarinDlg& dlg = MakeInitialisedWindow();
    // Asks through Qt's accessibility interface, the way a screen reader gets the name, instead of
    // reading it from the button.
    const auto name = [&dlg](int id) {
        return QAccessible::queryAccessibleInterface(dlg.Button(id))->text(QAccessible::Name);
    };
    const int q = ButtonOfKey(kQ);
    const int g1 = GKeyControlIds()[0];
    // Read before any refresh is called here, so the names must already be set when the window is
    // initialised.
    EXPECT_EQ(name(q), QStringLiteral("Q: default function"));
    {
        std::lock_guard lock(ModelLock());
        MacroBlock macro{};
        macro.macroId = 1;
        std::memcpy(macro.name, u"Macro 1", sizeof(u"Macro 1"));
        Model().macros.push_back(macro);
    }
    Assign(0, kQ, kActionKey, kB);
    Assign(0, 256, kActionMacro, 1);  // G1, bank A
    dlg.RefreshKeySummaries();
    EXPECT_EQ(name(q), QStringLiteral("Q: sends B"));
    EXPECT_EQ(name(g1), QStringLiteral("G1, bank A: plays Macro 1"));

    Assign(0, kQ, kActionMedia, 0);
    dlg.RefreshKeySummaries();
    EXPECT_EQ(name(q), QStringLiteral("Q: media function ") +
                           QString::fromStdU16String(KeyName(MediaTable()[0].keyId)));

    // The macro on slot 256 stays assigned, but G1 now reads slot 265, which has no assignment.
    FlipSelectedBank();  // bank B: G1 is slot 265
    dlg.RefreshGKeyLooks();
    EXPECT_EQ(name(g1), QStringLiteral("G1, bank B: default function"));
}

}  // namespace
}  // namespace tessarin::testing
