// The download into the virtual keyboard through the real library, read back with its dumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "device/commands/device_commands.h"
#include "device/device_state.h"
#include "device/download/bound_keyboard_test.h"
#include "device/download/keyboard_macro_order.h"
#include "device/transport/request_layer.h"
#include "model/profile/model_state.h"
#include "model/profile/profile_bytes.h"

namespace tessarin::testing {
namespace {

// A 16-byte header without records: the magic, the size 16, a count of 0 and the names flag at 1.
const Bytes kEmptyArea = {0xAA, 0x55, 16, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};

Bytes Copy(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

Bytes Head(const Bytes& bytes, std::size_t count) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

Bytes Slice(const Bytes& bytes, std::size_t at, std::size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(at),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + count)};
}

using DownloadOnKbdsim = BoundKeyboardTest;

// The ten reports are 1 to open the session, 1 for the empty macro area, 7 for one key table and 1
// to close. A table has 126 × 3 = 378 bytes and travels in chunks of 56, so six full chunks and
// one of 42.
TEST_F(DownloadOnKbdsim, ActiveProfileOnlyTakesTenReportsWithoutMacros) {
    ASSERT_EQ(SetActiveProfile(2), 1);
    BindAll({});
    const long long reports = Stat("reports");

    EXPECT_EQ(Download(false), 1);

    EXPECT_EQ(Stat("reports") - reports, 10);
    // The counters are named by command number: 1 opens the session, 10 writes the macro area, 8
    // writes a table chunk and 2 closes the session.
    EXPECT_EQ(Stat("1"), 1);
    EXPECT_EQ(Stat("10"), 1);
    EXPECT_EQ(Stat("8"), 7);
    EXPECT_EQ(Stat("2"), 1);
    EXPECT_EQ(Stat("session_violations"), 0);
    EXPECT_EQ(Dump("keytable 2"), ExpectedTable(2));
    EXPECT_EQ(Dump("keytable 0"), keyboardDefaults_);
    EXPECT_EQ(Dump("keytable 1"), keyboardDefaults_);
    EXPECT_EQ(Head(Dump("macros"), 16), kEmptyArea);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(DownloadOnKbdsim, AllProfilesWithMacros) {
    BindAll(ThreeMacros());
    const long long reports = Stat("reports");

    EXPECT_EQ(Download(true), 1);

    // The 52 bytes of macros fit one report, so the sum is 1 + 1 + 21 + 1 = 24.
    EXPECT_EQ(Stat("reports") - reports, 1 + 1 + 3 * 7 + 1);
    EXPECT_EQ(Head(Dump("macros"), kThreeMacrosArea.size()), kThreeMacrosArea);
    for (std::size_t profile = 0; profile < 3; ++profile) {
        EXPECT_EQ(Dump("keytable " + std::to_string(profile)), ExpectedTable(profile))
            << "profile " << profile;
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(DownloadOnKbdsim, TheModelIsReadNotChanged) {
    BindAll(ThreeMacros());
    // The lock spans the snapshots, the download and the comparison, so DownloadProfiles is called
    // directly and not through the helper, which takes the lock itself.
    std::scoped_lock lock(ModelLock());
    const Bytes image = Copy(BytesOf(*Model().image));
    const Bytes macros = Copy(BytesOf(Model().macros));

    EXPECT_EQ(DownloadProfiles(true), 1);

    EXPECT_EQ(Copy(BytesOf(*Model().image)), image);
    EXPECT_EQ(Copy(BytesOf(Model().macros)), macros);
}

// The keyboard goes away after the 12th report: the session, the macro area, profile 0 and
// three chunks of profile 1 are in; the rest fails at once, and profile 2 keeps its table.
TEST_F(DownloadOnKbdsim, KeyboardUnpluggedDuringTheDownload) {
    BindAll(ThreeMacros());
    Ctl("fault unplug-after 12");

    EXPECT_EQ(Download(true), 0);

    EXPECT_TRUE(WaitForDeviceCount(0));
    EXPECT_EQ(Head(Dump("macros"), kThreeMacrosArea.size()), kThreeMacrosArea);
    EXPECT_EQ(Dump("keytable 0"), ExpectedTable(0));
    // Three chunks are 168 bytes, or positions 0 to 55 of profile 1; what follows them is not
    // compared.
    EXPECT_EQ(Head(Dump("keytable 1"), 3 * 56), Head(ExpectedTable(1), 3 * 56));
    EXPECT_EQ(Dump("keytable 2"), keyboardDefaults_);

    // With the keyboard gone, a download sends nothing and fails at once.
    EXPECT_EQ(Download(false), 0);
    EXPECT_TRUE(messages_.empty());
}

// The macro area alone would leave the keys playing from an area they were not written for.
TEST_F(DownloadOnKbdsim, UnknownActiveProfileSendsNothing) {
    BindAll({});
    // Without a stored profile the download has to ask the keyboard. It needs the answer before it
    // opens a session, so three failed reads end it with commands 1, 10 and 8 unused.
    GetDeviceState().activeProfile = -1;
    Ctl("fault status-ff 3");
    const long long reports = Stat("reports");

    EXPECT_EQ(Download(false), 0);

    EXPECT_EQ(Stat("reports") - reports, 3);  // the status read, three times
    EXPECT_EQ(Stat("1"), 0);
    EXPECT_EQ(Stat("10"), 0);
    EXPECT_EQ(Stat("8"), 0);
}

// Keeps the order of the ids, because a key record stores a macro's place in the list. An id other
// than 3, 7 and 9 becomes a new macro without actions.
std::vector<MacroBlock> MacrosWithIds(const std::vector<std::uint16_t>& ids) {
    std::vector<MacroBlock> macros;
    const std::vector<MacroBlock> three = ThreeMacros();
    for (const std::uint16_t id : ids) {
        const auto found = std::ranges::find(three, id, &MacroBlock::macroId);
        macros.push_back(found != three.end() ? *found : MakeMacro(id, u"New", 1, {}));
    }
    return macros;
}

// Every write the keyboard refuses fails the download. A refused session or macro area stops
// it before the key tables; a refused key table or session end does not stop what follows.
TEST_F(DownloadOnKbdsim, AnyRefusedWriteFailsTheDownload) {
    struct Case {
        const char* name;
        int command;
        long long areaWrites;  // reports of each command, three for a refused one
        long long tableWrites;
        long long sessionEnds;
        bool partial;
        bool areaWritten;
        bool tablesWritten;
    };
    // The rows depend on their order: the keyboard keeps what a row wrote, so rows that expect the
    // area or the tables to be missing run before those that write them. With the key tables
    // refused, the first chunk is tried three times and the rest of that table is skipped, which
    // gives 3 profiles × 3 = 9.
    const Case cases[] = {
        {"BeginSession", 1, 0, 0, 1, false, false, false},
        {"the macro area", 10, 3, 0, 1, true, false, false},
        {"the key tables", 8, 1, 3 * 3, 1, true, true, false},
        {"EndSession", 2, 1, 3 * 7, 3, true, true, true},
    };
    BindAll(ThreeMacros());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ctl("fault refuse-command " + std::to_string(c.command));
        const long long area = Stat("10");
        const long long tables = Stat("8");
        const long long ends = Stat("2");

        EXPECT_EQ(Download(true), 0);

        EXPECT_EQ(Stat("10") - area, c.areaWrites);
        EXPECT_EQ(Stat("8") - tables, c.tableWrites);
        EXPECT_EQ(Stat("2") - ends, c.sessionEnds);
        EXPECT_EQ(LastDownloadLeftPartialWrite(), c.partial);
        // A refused session leaves the recorded order as it was, while a failure from the macro
        // area on marks it Dirty, since the keyboard may by then differ from it.
        EXPECT_EQ(CurrentKeyboardMacroOrder().state, c.partial
                                                         ? KeyboardMacroOrder::State::Dirty
                                                         : KeyboardMacroOrder::State::NeverSet);
        EXPECT_EQ(Head(Dump("macros"), kThreeMacrosArea.size()) == kThreeMacrosArea, c.areaWritten);
        EXPECT_EQ(Dump("keytable 1") == ExpectedTable(1), c.tablesWritten);
        Ctl("fault clear");
    }
    EXPECT_EQ(Stat("session_violations"), 0);

    // What the keyboard holds is not known now: one profile's download writes all three.
    const long long tables = Stat("8");
    EXPECT_EQ(Download(false), 1);
    EXPECT_EQ(Stat("8") - tables, 3 * 7);
    EXPECT_FALSE(LastDownloadLeftPartialWrite());
    // Success records the macro ids in the order they were sent, which later downloads compare
    // with.
    EXPECT_EQ(CurrentKeyboardMacroOrder().ids, (std::vector<std::uint16_t>{3, 7, 9}));
}

// The keyboard holds macros 3, 7 and 9; profile 0 plays 7 at place 1 and profile 1 plays 9 at
// place 2.
TEST_F(DownloadOnKbdsim, OneProfileWithMovedMacrosWritesEveryProfile) {
    BindAll(ThreeMacros());
    ASSERT_EQ(Download(true), 1);
    struct Case {
        const char* name;
        std::vector<std::uint16_t> ids;
        long long tables;
        Bytes playsSeven;  // profile 0, position 17
        Bytes playsNine;   // profile 1, position 19
    };
    // Each row starts from the order the previous one left on the keyboard. Appending 1 moves no
    // earlier macro, so the active profile's table is enough. Deleting 7 moves 9 from place 2 to
    // 1, and the key that played 7 falls back to place 0. Sending {9, 3} a second time moves
    // nothing, so one table is written again.
    const Case cases[] = {
        {"a new macro after them", {3, 7, 9, 1}, 1, {5, 1, 1}, {5, 1, 2}},
        {"the middle one deleted", {3, 9}, 3, {5, 1, 0}, {5, 1, 1}},
        {"two swapped", {9, 3}, 3, {5, 1, 0}, {5, 1, 0}},
        {"nothing moved", {9, 3}, 1, {5, 1, 0}, {5, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::scoped_lock lock(ModelLock());
            Model().macros = MacrosWithIds(c.ids);
        }
        const long long tables = Stat("8");

        EXPECT_EQ(Download(false), 1);

        EXPECT_EQ(Stat("8") - tables, 7 * c.tables);
        EXPECT_EQ(Slice(Dump("keytable 0"), 3 * 17, 3), c.playsSeven);
        EXPECT_EQ(Slice(Dump("keytable 1"), 3 * 19, 3), c.playsNine);
        EXPECT_EQ(CurrentKeyboardMacroOrder().ids, c.ids);
    }
}

// The keyboard is on profile 0 while profile 1 is written, so the argument alone picks the table.
// The values -1 and 3 lie just outside the profiles 0 to 2 and fail before a report is sent.
TEST_F(DownloadOnKbdsim, ANamedProfileWhicheverTheKeyboardIsOn) {
    BindAll(ThreeMacros());
    ASSERT_EQ(GetActiveProfile(), 0);
    const auto download = [](int profile) {
        std::scoped_lock lock(ModelLock());
        return DownloadProfileTable(profile);
    };

    EXPECT_EQ(download(1), 1);

    EXPECT_EQ(Stat("8"), 7);
    EXPECT_EQ(Dump("keytable 1"), ExpectedTable(1));
    EXPECT_EQ(Dump("keytable 0"), keyboardDefaults_);
    EXPECT_EQ(Dump("keytable 2"), keyboardDefaults_);
    for (const int profile : {-1, 3}) {
        const long long reports = Stat("reports");
        EXPECT_EQ(download(profile), 0) << profile;
        EXPECT_EQ(Stat("reports"), reports) << profile;
    }
}

// A macro of `actions` presses of A, the i-th after i × 10 ms.
MacroBlock PressesOfA(std::size_t actions, const std::u16string& name) {
    std::vector<MacroAction> list;
    for (std::size_t i = 0; i < actions; ++i) {
        // Delays are milliseconds here but tens of milliseconds in the macro area, and the last 0
        // marks a press. The twentieth action waits 190 ms and is stored as 19.
        list.push_back({static_cast<std::uint32_t>(10 * i), 0x01E, 0});
    }
    return MakeMacro(1, name, 1, list);
}

const std::u16string kTwentyUnits = u"twenty units of name";

// One unit of macro memory: 128 bytes.
class SmallMacroMemory : public BoundKeyboardTest {
  protected:
    std::vector<std::string> ServeArguments() const override { return {"--macro-units", "1"}; }
};

// The 22 bytes are a 16-byte header, a 2-byte record offset and a 4-byte record head. Thirty
// actions give 22 + 120 = 142, over 128 even without a name; with capacity 0 the bare 22 bytes are
// already too many. The size is judged before the session opens.
TEST_F(SmallMacroMemory, MacrosThatDoNotFitSendNothing) {
    struct Case {
        const char* name;
        std::size_t actions;  // 22 + 4 × actions bytes without the name
        int capacity;
    };
    const Case cases[] = {
        {"142 bytes without names", 30, 128},
        {"capacity unknown", 0, 0},
    };
    BindAll({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        {
            std::scoped_lock lock(ModelLock());
            Model().macros = {PressesOfA(c.actions, u"")};
        }
        GetDeviceState().macroCapacity = c.capacity;
        const long long reports = Stat("reports");

        EXPECT_EQ(Download(true), 0);

        EXPECT_EQ(Stat("reports"), reports);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].key, "EXTRA_MACRO_TOO_LONG");
        EXPECT_NE(messages_[0].text, u"#Error");
        EXPECT_EQ(messages_[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(messages_[0].keepOnTop);
    }
    EXPECT_EQ(Head(Dump("macros"), 16), kEmptyArea);
    EXPECT_EQ(Dump("keytable 0"), keyboardDefaults_);
}

// Twenty actions take 22 + 80 = 102 bytes, and the name's 20 units add 40. The total of 142
// exceeds 128, so the name is dropped and the download still succeeds.
TEST_F(SmallMacroMemory, MacrosThatFitOnlyWithoutNamesLoseThem) {
    BindAll({});
    {
        std::scoped_lock lock(ModelLock());
        Model().macros = {PressesOfA(20, kTwentyUnits)};  // 102 bytes, 142 with the name
    }
    const long long reports = Stat("reports");

    EXPECT_EQ(Download(false), 1);

    // 102 bytes: two reports.
    const long long written = 1 + 2 + 7 + 1;
    EXPECT_EQ(Stat("reports") - reports, written);
    // Byte 6 is 0 because names are left out. The record starts at offset 18 with 20 actions, one
    // loop and a name length of 0.
    Bytes area = {0xAA, 0x55, 102, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 0, 20, 0, 1, 0};
    for (std::uint8_t i = 0; i < 20; ++i) {
        area.insert(area.end(), {i, 0xA0, 0x02, 0x04});
    }
    EXPECT_EQ(Head(Dump("macros"), area.size()), area);
    EXPECT_EQ(Stat("8"), 7);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].key, "EXTRA_PROFILE_SPACE_TIGHT");
    EXPECT_NE(messages_[0].text, u"#Error");
    EXPECT_EQ(messages_[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(messages_[0].keepOnTop);
    // The warning appears after the last report, when the macros are already on the keyboard.
    EXPECT_EQ(messages_[0].reportsWhenShown - reports, written);
}

TEST_F(SmallMacroMemory, MacrosThatFitWithNamesKeepThem) {
    BindAll({});
    {
        std::scoped_lock lock(ModelLock());
        Model().macros = {PressesOfA(10, kTwentyUnits)};  // 102 bytes with the name
    }

    EXPECT_EQ(Download(false), 1);

    const Bytes macros = Dump("macros");
    EXPECT_EQ(Head(macros, 8), Bytes({0xAA, 0x55, 102, 0, 1, 0, 1, 0}));
    // The record starts at byte 18 and its fourth byte holds the name length in units.
    EXPECT_EQ(macros[21], kTwentyUnits.size());
    EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace tessarin::testing
