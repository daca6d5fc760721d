// verify, restore --verify and apply --verify against the virtual keyboard.
#include <gmock/gmock.h>

#include "device_tool_fixture.h"
#include "model/keys/key_identity.h"
#include "profile_file_bytes.h"

namespace tessarin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr KeyId kVerifyEscape = 0x01;
constexpr KeyId kVerifyGrave = 0x29;
constexpr KeyId kVerifyOne = 0x02;
constexpr KeyId kVerifyA = 0x1E;
constexpr KeyId kB = 0x30;
constexpr KeyId kVerifyLeftShift = 0x2A;

// The loop count is the only thing that varies, so the two files hold the same macro by name,
// number and actions, and a comparison finds just that one difference.
ProfileFileBytes::Macro Hi(std::uint8_t loops) {
    ProfileFileBytes::Macro hi;
    hi.name = u"Hi";
    hi.macroId = 3;
    hi.loopCount = loops;
    hi.actions = {{20, kVerifyA, 0}, {0, kVerifyA, 1}};
    return hi;
}

// Profile 1: Escape types A. Profile 2: the 1 key plays "Go". Profile 3: grave disabled.
// Macros "Hi" and "Go".
ProfileFileBytes Saved() {
    ProfileFileBytes file;
    // The first argument counts profiles from 0, so 0 is profile 1.
    file.SetEntry(0, SlotFromKeyId(kVerifyEscape), 2, 0, kVerifyA);
    // The 7 is the macroId given to "Go" below; the two must agree for the key to play that macro.
    file.SetEntry(1, SlotFromKeyId(kVerifyOne), 4, 1, 7);
    file.SetEntry(2, SlotFromKeyId(kVerifyGrave), 1, 0, 0);
    file.AddMacro(Hi(1));
    ProfileFileBytes::Macro go;
    go.name = u"Go";
    go.macroId = 7;
    go.actions = {{12345, kVerifyLeftShift, 0}};
    file.AddMacro(go);
    return file;
}

// Another set-up: profile 1's Escape types B; only "Hi", looping three times.
ProfileFileBytes Other() {
    // Nothing is set in profiles 2 and 3, so there the file asks for each key's default function.
    // The tests rely on that when they count differences.
    ProfileFileBytes file;
    file.SetEntry(0, SlotFromKeyId(kVerifyEscape), 2, 0, kB);
    file.AddMacro(Hi(3));
    return file;
}

class ToolVerifyTest : public DeviceToolTest {
  protected:
    // Both files are written afresh for each test, before any command runs.
    void SetUp() override {
        DeviceToolTest::SetUp();
        WriteBytes(Path("saved.fwc"), Saved().Build());
        WriteBytes(Path("other.fwc"), Other().Build());
    }
};

TEST_F(ToolVerifyTest, AKeyboardThatHoldsTheFileMatches) {
    const ToolRun restore = RunOnSim({"restore", "--verify", "saved.fwc"});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(restore.out, "The keyboard holds what saved.fwc writes.\n");
    EXPECT_EQ(restore.err, "");

    // Taken after the restore, as the base for the check that a plain verify adds no writes.
    const long long writes = Stat("8") + Stat("10");
    const ToolRun verify = RunOnSim({"verify", "saved.fwc"});
    EXPECT_EQ(verify.exitCode, 0) << verify.err;
    EXPECT_EQ(verify.out, "The keyboard holds what saved.fwc writes.\n");
    EXPECT_EQ(Stat("8") + Stat("10"), writes);  // verify writes nothing
    // One pass belongs to restore --verify and one to verify: 2 passes of 3 tables with 7 reports
    // each make 42.
    EXPECT_EQ(Stat("7"), 2 * 3 * 7);            // all three key tables read, twice
}

TEST_F(ToolVerifyTest, AKeyboardChangedAfterTheWriteIsCaught) {
    ASSERT_EQ(RunOnSim({"restore", "saved.fwc"}).exitCode, 0);
    // Profile 1 is active, so the apply replaces its keys and the macros, while profiles 2 and 3
    // still hold what the restore wrote.
    ASSERT_EQ(RunOnSim({"apply", "other.fwc"}).exitCode, 0);

    const ToolRun run = RunOnSim({"verify", "saved.fwc"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    // Three differences: Escape now types B where the file says A, "Hi" loops 3 times instead of
    // once, and "Go" is gone. The bytes in brackets show the same key change, 04 against 05.
    // Finding differences gives exit code 1 but is a result, so it goes to standard output and
    // standard error stays empty.
    EXPECT_THAT(Lines(run.out),
                ElementsAre("Profile 1, Esc: the file says (key: A) [02 02 04], the keyboard "
                            "holds (key: B) [02 02 05].",
                            "Macro \"Hi\": the file says loop count 1, the keyboard holds 3.",
                            "Macro \"Go\": in the file, not in the keyboard.",
                            "Differences between the keyboard and saved.fwc: 3."));

    // The other way round: the keyboard holds what other.fwc wrote where an apply writes,
    // but not in profiles 2 and 3.
    const ToolRun back = RunOnSim({"verify", "other.fwc"});
    EXPECT_EQ(back.exitCode, 1);
    // The key still refers to a macro, but "Go" went with the apply, so there is no name to show
    // after "macro: ".
    EXPECT_THAT(back.out, HasSubstr("Profile 2, 1: the file says (its default function) "
                                    "[02 02 1E], the keyboard holds (macro: ) [05 01 01].\n"));
    EXPECT_THAT(back.out, HasSubstr("Profile 3, `: the file says (its default function) "
                                    "[02 02 35], the keyboard holds (disabled) [00 00 00].\n"));
    // Only these two count: profile 1 and the macros match, since the apply wrote them from this
    // very file.
    EXPECT_THAT(back.out, HasSubstr("Differences between the keyboard and other.fwc: 2.\n"));
}

TEST_F(ToolVerifyTest, ApplyVerifiesWhatItWrites) {
    // Makes profile 2 the active one, which is the profile an apply writes to.
    ASSERT_EQ(RunOnSim({"profile", "2"}).exitCode, 0);
    ASSERT_EQ(RunOnSim({"restore", "other.fwc"}).exitCode, 0);
    // The apply writes profile 2 and the macros; profiles 1 and 3 keep other.fwc's keys.
    const ToolRun apply = RunOnSim({"apply", "saved.fwc", "--verify"});
    // Succeeds although profiles 1 and 3 differ from saved.fwc, because the check covers only what
    // the apply wrote. The full verify below finds those two keys.
    EXPECT_EQ(apply.exitCode, 0) << apply.err;
    EXPECT_EQ(apply.out, "The keyboard holds what saved.fwc writes.\n");

    const ToolRun all = RunOnSim({"verify", "saved.fwc"});
    EXPECT_EQ(all.exitCode, 1);
    // Neither profile 2 nor a macro appears here: the apply brought both in line with the file.
    // Escape still types B, and the grave key still has its default function.
    EXPECT_THAT(Lines(all.out),
                ElementsAre(HasSubstr("Profile 1, Esc:"), HasSubstr("Profile 3, `:"),
                            "Differences between the keyboard and saved.fwc: 2."));
}

// Keeps the two exit codes apart: 2 when the arguments or the file cannot be used, 1 when the file
// is fine but the keyboard cannot be reached.
TEST_F(ToolVerifyTest, UnusableFilesAreUsageErrorsAndNoKeyboardIsAFailure) {
    std::vector<std::uint8_t> bad = Saved().Build();
    bad[31] ^= 0x01;  // the checksum no longer fits
    WriteBytes(Path("bad.fwc"), bad);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"verify"}, {"verify", "missing.fwc"}, {"verify", "bad.fwc"}, {"verify", "a", "b"}}) {
        SCOPED_TRACE(args.back());
        const ToolRun run = RunOnSim(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
    }
    // The keyboard is still connected at this point, so a count of 0 shows that the file is
    // checked before any report is sent.
    EXPECT_EQ(Stat("reports"), 0);

    Ctl("unplug");
    // The same command with a good file, so the missing keyboard is the only reason left to fail.
    const ToolRun run = RunOnSim({"verify", "saved.fwc"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, IsOneErrorLine());
}

}  // namespace
}  // namespace tessarin::testing
