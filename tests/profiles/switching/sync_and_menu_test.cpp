/*
 * Checks the profile menu and SyncFromKeyboard, with and without a simulated keyboard. The menu
 * tests build the menu, flatten its actions into MenuItem values and compare these with the
 * profile the keyboard reports and the name the host shows. The sync tests change the model, sync,
 * and then look at the model, the working profile file, the macro order and the modified flag
 * together. The model is shared state, so direct access to it is made under ModelLock.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>

#include "device/commands/active_profile.h"
#include "device/commands/chunked_commands.h"
#include "device/commands/session_commands.h"
#include "device/download/default_key_table.h"
#include "device/download/download_profiles.h"
#include "device/download/keyboard_macro_order.h"
#include "mainwindow/messages/sim_keyboard.h"
#include "profiles/support/profiles_fixture.h"

namespace tessarin::testing {
namespace {

using SyncAndMenuTest = ProfilesTest;

struct MenuItem {
    int command;  // 0 for the separator
    QString text;
    bool checked;
};

// Flattens the menu in display order. A separator gets command 0 in place of its action data, so
// positions in the result match those in actions().
std::vector<MenuItem> Items(const QMenu& menu) {
    std::vector<MenuItem> items;
    for (const QAction* action : menu.actions()) {
        items.push_back({action->isSeparator() ? 0 : action->data().toInt(), action->text(),
                         action->isChecked()});
    }
    return items;
}

TEST_F(SyncAndMenuTest, MenuChecksTheKeyboardsProfile) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_EQ(SetActiveProfile(2), 1);
    std::vector<int> commands;
    switching.SetMenuCommand([&](int command) { commands.push_back(command); });
    switching.BuildProfileMenu(true);
    const std::vector<MenuItem> items = Items(*switching.Menu());
    ASSERT_EQ(items.size(), 5u);
    const QString name = QStringLiteral("$Profile0");
    EXPECT_EQ(items[0].command, 9000);
    EXPECT_EQ(items[0].text, QStringLiteral("Default profile"));
    EXPECT_EQ(items[1].command, 0);
    // The default item and the separator come first, so profile i sits at 2 + i with command 9001
    // + i; profile 2 is item 4, command 9003.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[2 + i].command, 9001 + i);
        EXPECT_EQ(items[2 + i].text, name);
        EXPECT_EQ(items[2 + i].checked, i == 2);
    }
    EXPECT_FALSE(items[0].checked);
    EXPECT_EQ(host.nameText, name);
    EXPECT_EQ(host.nameTooltip, QStringLiteral("Current profile: ") + name);
    // Action 3 is profile 1, so the callback must receive 9001 + 1 = 9002.
    switching.Menu()->actions().at(3)->trigger();
    EXPECT_EQ(commands, std::vector<int>{9002});
}

TEST_F(SyncAndMenuTest, WithoutKeyboardTheDefaultItemIsChecked) {
    switching.BuildProfileMenu(true);
    // The second build must replace the first one: still five items, and one action group rather
    // than two.
    switching.BuildProfileMenu(false);
    const std::vector<MenuItem> items = Items(*switching.Menu());
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[0].checked);
    EXPECT_EQ(host.nameText, QStringLiteral("Default profile"));
    EXPECT_EQ(switching.Menu()->findChildren<QActionGroup*>().size(), 1);
}

// The profile refresh of an arrival names the working profile on the name button, where the
// start showed the default item.
TEST_F(SyncAndMenuTest, ArrivalRefreshNamesTheWorkingProfile) {
    switching.BuildProfileMenu(true);
    EXPECT_EQ(host.nameText, QStringLiteral("Default profile"));
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    switching.ReloadActiveProfile();
    EXPECT_EQ(host.nameText, QStringLiteral("$Profile0"));
}

TEST_F(SyncAndMenuTest, SyncReadsTheKeyboardIntoModelAndWorkingFile) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    EditAllProfiles();
    host.modified = true;
    switching.SyncFromKeyboard(false);
    EXPECT_TRUE(std::filesystem::exists(WorkingProfilePath()));
    EXPECT_EQ(ReadBytes(WorkingProfilePath()).size(), 32832u);
    KeyAction entry;
    {
        // The entry is copied out under the lock, so the checks below run without holding it.
        std::lock_guard lock(ModelLock());
        entry = Model().image->entries[EntryIndex(1, 20)];
    }
    EXPECT_NE(entry.code, 0x11);
    EXPECT_FALSE(host.modified);
    EXPECT_EQ(host.repaints, 1);
}

TEST_F(SyncAndMenuTest, SyncWithoutKeyboardGivesDefaultsAndLeavesTheWorkingFile) {
    const std::vector<std::uint8_t> defaults = ModelBytes();
    EnsureDataFolder();
    // Three bytes cannot be mistaken for a saved profile of 32832 bytes, so any write by the sync
    // would show.
    const std::vector<std::uint8_t> kept = {1, 2, 3};
    WriteBytes(WorkingProfilePath(), kept);
    EditAllProfiles();
    host.modified = true;
    // An order of one macro is set beforehand, so that NeverSet below can only come from the sync
    // clearing it.
    SetKeyboardMacroOrder(std::vector<MacroBlock>(1));
    switching.SyncFromKeyboard(true);
    EXPECT_EQ(ReadBytes(WorkingProfilePath()), kept);
    EXPECT_EQ(ModelBytes(), defaults);
    EXPECT_TRUE(host.modified);
    EXPECT_EQ(CurrentKeyboardMacroOrder().state, KeyboardMacroOrder::State::NeverSet);
}

// The entry of the key at a position of the keyboard's default table.
std::size_t EntryAt(std::size_t layer, std::size_t position) {
    const DeviceKeyRecord record = CurrentDefaultKeyTable()[position];
    return EntryIndex(layer, SlotFromKeyId(KeyIdFromDeviceRecord(record)));
}

// The size is in bytes of UTF-16 with the terminator: the 10 characters of "typed text" take 2 *
// 11 = 22. The total is only added to, so the entry must hold no string yet.
void PutString(ModelState& model, std::size_t index, std::uint16_t type,
               const std::u16string& text) {
    model.image->entries[index].type = type;
    model.strings[index] = {text, static_cast<std::uint32_t>(2 * (text.size() + 1))};
    model.stringBytes += model.strings[index].size;
}

// A program key (W, profile 1), a text key (S, profile 2) and a named macro that repeats until
// its key is pressed again, waits 125 ms and is played by the 1 key of profile 3: the keyboard
// holds none of the strings, the name's place only, no repeat mode, delays in 10 ms.
TEST_F(SyncAndMenuTest, SyncKeepsWhatTheKeyboardCannotHoldWhereItHoldsWhatWasWritten) {
    SimKeyboard keyboard;
    ASSERT_TRUE(keyboard.ready());
    ASSERT_TRUE(Arrived());
    const std::size_t launch = EntryAt(0, 26);
    const std::size_t text = EntryAt(1, 27);
    const std::size_t plays = EntryAt(2, 17);
    {
        std::lock_guard lock(ModelLock());
        ModelState& model = Model();
        PutString(model, launch, kActionLaunch, u"/usr/bin/true");
        PutString(model, text, kActionText, u"typed text");
        // Zeroed, because the name is copied below without its terminator and needs the zeros
        // after it to end.
        MacroBlock macro{};
        std::u16string_view name = u"Go";
        std::copy(name.begin(), name.end(), macro.name);
        macro.loopCount = 2;
        macro.repeatMode = kRepeatUntilKeyDown;
        macro.macroId = 7;
        macro.actionCount = 1;
        // 125 is no multiple of 10, so the keyboard's unit cannot express it. Reading exactly 125
        // back shows that the delay came from the working file.
        macro.actions[0] = {.delay = 125, .keyId = 0x01E, .release = 0};
        model.macros = {macro};
        model.image->entries[plays].type = kActionMacro;
        model.image->entries[plays].parameter = 7;
        // The order matters: the file and the keyboard both get the full profiles, then the model
        // is replaced by a default one. What the checks find after the sync can then come only
        // from the file and the keyboard.
        ASSERT_TRUE(EnsureDataFolder());
        ASSERT_TRUE(SaveProfileFile(WorkingProfilePath(), false));
        ASSERT_EQ(DownloadProfiles(true), 1);
        FreeModel();
        NewProfileImage({}, 0, ImageDestination::Model);
    }
    // Only the program key depends on launchKept. The text key and the macro must survive in both
    // passes, since a change to one key must not cost the others what the file knows about them.
    const auto expectKept = [&](const ModelState& model, bool launchKept) {
        EXPECT_EQ(model.image->entries[launch].type, launchKept ? kActionLaunch : kActionKey);
        EXPECT_EQ(model.strings[launch].text, launchKept ? u"/usr/bin/true" : u"");
        EXPECT_EQ(model.image->entries[text].type, kActionText);
        EXPECT_EQ(model.strings[text].text, u"typed text");
        ASSERT_EQ(model.macros.size(), 1u);
        EXPECT_EQ(std::u16string(model.macros[0].name), u"Go");
        EXPECT_EQ(model.macros[0].repeatMode, kRepeatUntilKeyDown);
        EXPECT_EQ(model.macros[0].macroId, 7);
        EXPECT_EQ(model.macros[0].actions[0].delay, 125u);
        EXPECT_EQ(model.image->entries[plays].type, kActionMacro);
        EXPECT_EQ(model.image->entries[plays].parameter, 7u);
    };

    // The unchanged pass has to come first: the changed key stays on the keyboard, and the sync of
    // the second pass also rewrites the file without the program string.
    for (const bool launchChanged : {false, true}) {
        SCOPED_TRACE(launchChanged ? "the program key types A on the keyboard" : "as written");
        if (launchChanged) {
            std::vector<std::uint8_t> table = keyboard.sim().Dump("keytable 0");
            ASSERT_EQ(table.size(), kKeyTableSize);
            // Each position takes three bytes, so position 26 starts at byte 78. The rest of the
            // table goes back as it was read, which leaves this key as the only difference from
            // what was written.
            table[3 * 26] = 0x02;  // the letter A
            table[3 * 26 + 1] = 0x02;
            table[3 * 26 + 2] = 0x04;
            // The session lasts to the end of this block, so it is closed before the sync starts.
            DeviceSession session;
            ASSERT_EQ(WriteKeyTable(std::span<const std::uint8_t, kKeyTableSize>(table), 0), 1);
        }
        host.modified = true;

        switching.SyncFromKeyboard(false);

        {
            std::lock_guard lock(ModelLock());
            expectKept(Model(), !launchChanged);
        }
        // The file must agree with the model, because the next sync takes from it what the
        // keyboard cannot hold.
        const std::unique_ptr<ModelState> file = ReadValidProfileFile(WorkingProfilePath());
        ASSERT_NE(file, nullptr);
        expectKept(*file, !launchChanged);
        EXPECT_EQ(CurrentKeyboardMacroOrder().ids, std::vector<std::uint16_t>{7});
        EXPECT_FALSE(host.modified);
    }
    // The macro order is kept apart from the model, so it is cleared here and does not carry over
    // into a later test.
    ForgetKeyboardMacroOrder();
}

}  // namespace
}  // namespace tessarin::testing
