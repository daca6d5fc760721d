// backup, restore and apply against the virtual keyboard, checked with its dumps.
#include <gmock/gmock.h>

#include "common/text.h"
#include "device_tool_fixture.h"
#include "model/keys/key_identity.h"
#include "presentation/language/language.h"
#include "profile_file_bytes.h"

namespace tessarin::testing {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kWriteImageSize = 32832;
constexpr std::size_t kWriteMacroSize = 16512;

// Keys by their place in the keyboard's key table, with their key ids.
constexpr std::size_t kEscapePosition = 8;  // default record 02 02 29
constexpr KeyId kEscape = 0x01;
constexpr std::size_t kGravePosition = 9;  // default record 02 02 35
constexpr KeyId kGrave = 0x29;
constexpr std::size_t kOnePosition = 17;  // default record 02 02 1E
constexpr KeyId kOne = 0x02;
constexpr KeyId kA = 0x1E;
constexpr KeyId kLeftShift = 0x2A;

std::string English(const char* key) {
    return Utf8FromUtf16(GetLangText(key, 0));
}

Bytes Head(const Bytes& bytes, std::size_t count) {
    return {bytes.begin(),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size()))};
}

Bytes WithRecord(Bytes table, std::size_t position, Bytes record) {
    std::copy(record.begin(), record.end(),
              table.begin() + static_cast<std::ptrdiff_t>(3 * position));
    return table;
}

// Profile 1: Escape types A. Profile 2: the 1 key plays the macro with id 7, the second of the
// list. Profile 3: the grave accent key is disabled. Two macros: id 3 "Hi" (A pressed, 20 ms,
// released) and id 7 "Go" (left Shift pressed, 12,345 ms).
ProfileFileBytes ChangedKeysAndMacros() {
    ProfileFileBytes file;
    file.SetEntry(0, SlotFromKeyId(kEscape), 2, 0, kA);
    file.SetEntry(1, SlotFromKeyId(kOne), 4, 1, 7);
    file.SetEntry(2, SlotFromKeyId(kGrave), 1, 0, 0);
    ProfileFileBytes::Macro hi;
    hi.name = u"Hi";
    hi.macroId = 3;
    hi.actions = {{20, kA, 0}, {0, kA, 1}};
    file.AddMacro(hi);
    ProfileFileBytes::Macro go;
    go.name = u"Go";
    go.macroId = 7;
    go.actions = {{12345, kLeftShift, 0}};
    file.AddMacro(go);
    return file;
}

// The keyboard's macro area for those two macros, with their names.
const Bytes kTwoMacrosArea = {
    0xAA, 0x55, 48,   0,    2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // magic, size, count, names
    20,   0,    36,   0,                                         // record offsets
    2,    0,    1,    2,                                         // "Hi": 2 actions, loop 1, name 2
    0x02, 0xA0, 0x02, 0x04,                                      // press A after 20 ms
    0x00, 0x20, 0x02, 0x04,                                      // release A
    'H',  0,    'i',  0,                                         //
    1,    0,    1,    2,                                         // "Go": 1 action, loop 1, name 2
    0xD2, 0xA4, 0x01, 0x02,                                      // press left Shift, 12,340 ms
    'G',  0,    'o',  0,
};

std::size_t EntryOffset(std::size_t layer, KeyId key) {
    return 64 + (layer * 512 + SlotFromKeyId(key)) * 16;
}

std::uint32_t Read32(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      bytes[at + 3] << 24);
}

class ToolDeviceWriteTest : public DeviceToolTest {
  protected:
    void SetUp() override {
        DeviceToolTest::SetUp();
        WriteBytes(Path("changed.fwc"), ChangedKeysAndMacros().Build());
        defaults_ = Dump("defaults");
        ASSERT_EQ(defaults_.size(), 378u);
    }

    std::filesystem::path WorkingProfile() const { return Path("data") / "Vorlo" / "$Profile0"; }

    Bytes defaults_;
};

TEST_F(ToolDeviceWriteTest, RestoreWritesTheMacrosAndAllThreeProfiles) {
    const ToolRun run = RunOnSim({"restore", "changed.fwc"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");

    EXPECT_EQ(Head(Dump("macros"), kTwoMacrosArea.size()), kTwoMacrosArea);
    EXPECT_EQ(Dump("keytable 0"), WithRecord(defaults_, kEscapePosition, {0x02, 0x02, 0x04}));
    EXPECT_EQ(Dump("keytable 1"), WithRecord(defaults_, kOnePosition, {0x05, 0x01, 0x01}));
    EXPECT_EQ(Dump("keytable 2"), WithRecord(defaults_, kGravePosition, {0x00, 0x00, 0x00}));
    EXPECT_EQ(Stat("8"), 3 * 7);
    EXPECT_EQ(Stat("10"), 1);
    EXPECT_EQ(Stat("session_violations"), 0);
    // No working profile file existed, so none is made.
    EXPECT_FALSE(std::filesystem::exists(WorkingProfile()));
}

TEST_F(ToolDeviceWriteTest, RestoreUpdatesAnExistingWorkingProfileAndApplyLeavesIt) {
    std::filesystem::create_directories(WorkingProfile().parent_path());
    ASSERT_EQ(Run({"new", WorkingProfile().string()}).exitCode, 0);
    const Bytes defaultImage = ReadBytes(WorkingProfile());

    ASSERT_EQ(RunOnSim({"apply", "changed.fwc"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(WorkingProfile()), defaultImage);

    ASSERT_EQ(RunOnSim({"restore", "changed.fwc"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(WorkingProfile()), ReadBytes(Path("changed.fwc")));
}

TEST_F(ToolDeviceWriteTest, ApplyWritesOnlyTheActiveProfile) {
    ASSERT_EQ(RunOnSim({"profile", "2"}).exitCode, 0);
    const ToolRun run = RunOnSim({"apply", "changed.fwc"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    EXPECT_EQ(Head(Dump("macros"), kTwoMacrosArea.size()), kTwoMacrosArea);
    EXPECT_EQ(Dump("keytable 0"), defaults_);
    EXPECT_EQ(Dump("keytable 1"), WithRecord(defaults_, kOnePosition, {0x05, 0x01, 0x01}));
    EXPECT_EQ(Dump("keytable 2"), defaults_);
    EXPECT_EQ(Stat("8"), 7);
    EXPECT_EQ(Stat("1"), 1);
    EXPECT_EQ(Stat("2"), 1);
}

TEST_F(ToolDeviceWriteTest, BackupReadsTheKeyboardBackIntoAProfileFile) {
    ASSERT_EQ(RunOnSim({"restore", "changed.fwc"}).exitCode, 0);
    const ToolRun run = RunOnSim({"backup", "back.fwc"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Run({"check", "back.fwc"}).exitCode, 0);

    const Bytes back = ReadBytes(Path("back.fwc"));
    ASSERT_EQ(back.size(), kWriteImageSize + 2 * kWriteMacroSize);
    EXPECT_EQ(back[14], 2);  // macro count
    // Escape types A; the 1 key plays the second macro, now id 2; grave accent disabled.
    EXPECT_EQ(back[EntryOffset(0, kEscape)], 2);
    EXPECT_EQ(Read32(back, EntryOffset(0, kEscape) + 4), kA);
    EXPECT_EQ(back[EntryOffset(1, kOne)], 4);
    EXPECT_EQ(Read32(back, EntryOffset(1, kOne) + 4), 2u);
    EXPECT_EQ(back[EntryOffset(2, kGrave)], 1);
    // The second macro: "Go", id 2, one action of 12,340 ms pressing left Shift.
    const std::size_t go = kWriteImageSize + kWriteMacroSize;
    EXPECT_EQ(Bytes(back.begin() + go, back.begin() + go + 6), (Bytes{'G', 0, 'o', 0, 0, 0}));
    EXPECT_EQ(back[go + 506], 2);
    EXPECT_EQ(back[go + 508], 1);
    EXPECT_EQ(Read32(back, go + 512), 12340u);
    EXPECT_EQ(back[go + 516], kLeftShift);

    // A file that cannot be written is told before the keyboard is asked.
    const long long reports = Stat("reports");
    const ToolRun nowhere = RunOnSim({"backup", "no-folder/back.fwc"});
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_EQ(nowhere.err, "error: The file no-folder/back.fwc cannot be written.\n");
    EXPECT_EQ(Stat("reports"), reports);
}

TEST_F(ToolDeviceWriteTest, FilesThatFailTheCheckOrTheLoadSendNothing) {
    Bytes badChecksum = ChangedKeysAndMacros().Build();
    badChecksum[31] ^= 0x01;
    WriteBytes(Path("bad-checksum.fwc"), badChecksum);
    // The header promises two macros that the file does not hold: it passes the check but
    // does not load.
    Bytes cut = ChangedKeysAndMacros().Build();
    cut.resize(kWriteImageSize + kWriteMacroSize);
    WriteBytes(Path("cut.fwc"), cut);
    const std::string restoreRefused = "error: " + English("MAIN_PROMPT_INPORT");

    for (const char* command : {"restore", "apply"}) {
        for (const char* file : {"bad-checksum.fwc", "cut.fwc"}) {
            SCOPED_TRACE(std::string(command) + " " + file);
            const ToolRun run = RunOnSim({command, file});
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_THAT(run.err, HasSubstr(file));
            EXPECT_EQ(run.err.find(restoreRefused) != std::string::npos,
                      std::string(command) == "restore");
        }
    }
    EXPECT_EQ(Stat("reports"), 0);
}

TEST_F(ToolDeviceWriteTest, AKeyboardUnpluggedDuringARestoreIsTold) {
    // The arrival's 8 reports, the session, the macro area and half a key table get through.
    Ctl("fault unplug-after 14");
    const ToolRun run = RunOnSim({"restore", "changed.fwc"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "error: " + English("MAIN_NO_DEVICE_PROMPT") +
                           "\nerror: " + English("CLI_DOWNLOAD_PARTIAL") + "\n");
    EXPECT_EQ(Head(Dump("macros"), kTwoMacrosArea.size()), kTwoMacrosArea);
}

// No key table follows a macro area the keyboard refused: its keys would play from an area the
// keyboard does not hold.
TEST_F(ToolDeviceWriteTest, ARefusedMacroAreaFailsBeforeTheKeyTables) {
    std::filesystem::create_directories(WorkingProfile().parent_path());
    ASSERT_EQ(Run({"new", WorkingProfile().string()}).exitCode, 0);
    const Bytes workingBefore = ReadBytes(WorkingProfile());
    Ctl("fault refuse-command 10");

    for (const char* command : {"apply", "restore"}) {
        SCOPED_TRACE(command);
        const ToolRun run = RunOnSim({command, "changed.fwc"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "error: " + English("CLI_DEVICE_REFUSED") +
                               "\nerror: " + English("CLI_DOWNLOAD_PARTIAL") + "\n");
        EXPECT_EQ(run.out, "");
    }

    EXPECT_EQ(Stat("8"), 0);
    EXPECT_EQ(Stat("2"), 2);
    for (const char* table : {"keytable 0", "keytable 1", "keytable 2"}) {
        EXPECT_EQ(Dump(table), defaults_) << table;
    }
    EXPECT_EQ(ReadBytes(WorkingProfile()), workingBefore);
}

// One unit of macro memory: 128 bytes.
class ToolSmallMacroMemory : public DeviceToolTest {
  protected:
    std::vector<std::string> ServeArguments() const override { return {"--macro-units", "1"}; }

    // One macro of `actions` presses of A: 22 + 4 × actions bytes without its name.
    void WriteMacroFile(const std::string& name, std::size_t actions) {
        ProfileFileBytes file;
        ProfileFileBytes::Macro macro;
        macro.name = u"twenty units of name";
        for (std::size_t i = 0; i < actions; ++i) {
            macro.actions.push_back({10, kA, 0});
        }
        file.AddMacro(macro);
        file.SetEntry(0, SlotFromKeyId(kEscape), 4, 1, 1);
        WriteBytes(Path(name), file.Build());
    }
};

TEST_F(ToolSmallMacroMemory, MacrosTooLargeAreRefusedAndMacrosWithoutNamesAreTold) {
    WriteMacroFile("large.fwc", 27);  // 130 bytes
    for (const char* command : {"apply", "restore"}) {
        const ToolRun run = RunOnSim({command, "large.fwc"});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_EQ(run.err, English("EXTRA_MACRO_TOO_LONG") + "\n") << command;
    }
    EXPECT_EQ(Stat("1"), 0);
    EXPECT_EQ(Stat("8"), 0);
    EXPECT_EQ(Stat("10"), 0);

    WriteMacroFile("fits.fwc", 26);  // 126 bytes, 166 with the name
    const ToolRun run = RunOnSim({"apply", "fits.fwc"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, English("EXTRA_PROFILE_SPACE_TIGHT") + "\n");
    const Bytes area = Dump("macros");
    ASSERT_EQ(area.size(), 128u);
    EXPECT_EQ(Head(area, 8), (Bytes{0xAA, 0x55, 126, 0, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace tessarin::testing
