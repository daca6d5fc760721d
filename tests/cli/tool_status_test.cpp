// status and profile against the virtual keyboard, and what every device command does when
// its arguments are wrong or no keyboard is there.
#include <gmock/gmock.h>

#include "cli/json_reader.h"
#include "common/text.h"
#include "device_tool_fixture.h"
#include "presentation/language/language.h"

namespace tessarin::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Looks the name up by the code written in decimal, so 254 is searched as "254".
std::string EnglishMode(int code) {
    return Utf8FromUtf16(GetModeText(std::to_string(code), 0));
}

// A parse error is recorded with the text that caused it, but the test goes on. The member helpers
// below then report what they cannot find.
cli::JsonValue StatusJson(const std::string& text) {
    cli::JsonValue value;
    std::string error;
    EXPECT_TRUE(cli::ParseJson(text, value, error)) << error << "\n" << text;
    return value;
}

// A member that is missing or of another type is recorded as a failure and read as 0, so one wrong
// field does not crash the test or hide the checks after it.
std::uint64_t NumberMember(const cli::JsonValue& object, std::string_view name) {
    const cli::JsonValue* member = object.Member(name);
    if (member == nullptr || member->AsNumber() == nullptr) {
        ADD_FAILURE() << "no number " << name;
        return 0;
    }
    return member->AsNumber()->unsignedValue;
}

std::string StringMember(const cli::JsonValue& object, std::string_view name) {
    const cli::JsonValue* member = object.Member(name);
    if (member == nullptr || member->AsString() == nullptr) {
        ADD_FAILURE() << "no string " << name;
        return {};
    }
    return Utf8FromUtf16(*member->AsString());
}

// The recorded failure matters here: without it, a missing member would pass an EXPECT_FALSE.
bool BoolMember(const cli::JsonValue& object, std::string_view name) {
    const cli::JsonValue* member = object.Member(name);
    if (member == nullptr || member->AsBool() == nullptr) {
        ADD_FAILURE() << "no bool " << name;
        return false;
    }
    return *member->AsBool();
}

// The offered modes as (code, name) pairs.
std::vector<std::pair<std::uint64_t, std::string>> Modes(const cli::JsonValue& status) {
    // Stays empty when the list is missing, which callers must allow for before they use its first
    // or last element.
    std::vector<std::pair<std::uint64_t, std::string>> modes;
    const cli::JsonValue* list = status.Member("lighting_modes");
    if (list == nullptr || list->AsArray() == nullptr) {
        ADD_FAILURE() << "no lighting_modes";
        return modes;
    }
    for (const cli::JsonValue& mode : *list->AsArray()) {
        modes.emplace_back(NumberMember(mode, "code"), StringMember(mode, "name"));
    }
    return modes;
}

using ToolStatusTest = DeviceToolTest;

// Three runs, one as text and two as JSON, must tell the same facts. The report counts at the end
// cover all three together.
TEST_F(ToolStatusTest, StatusTellsTheFactoryKeyboard) {
    const ToolRun run = RunOnSim({"status"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string expected =
        "Keyboards: 1\n"
        "Firmware version: 0x0107\n"
        "Active profile: 1\n"
        "Macro memory: 4096 bytes\n"
        "Lighting modes:\n";
    // Codes 1 to 20 and then 254 make the 21 modes that the JSON check counts.
    for (int code = 1; code <= 20; ++code) {
        expected += "  " + std::to_string(code) + " " + EnglishMode(code) + "\n";
    }
    expected += "  254 " + EnglishMode(254) + "\n";
    EXPECT_EQ(run.out, expected);
    // Ties the lookup to one literal text. If the tool and the test both failed to find the names
    // in the same way, the comparison above would still pass.
    EXPECT_EQ(EnglishMode(254), "Custom (per key)");

    // The same in JSON, given after the command or before it.
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"status", "--json"}, {"--json", "status"}}) {
        const ToolRun json = RunOnSim(args);
        ASSERT_EQ(json.exitCode, 0) << json.err;
        const cli::JsonValue status = StatusJson(json.out);
        EXPECT_EQ(NumberMember(status, "keyboards"), 1u);
        EXPECT_EQ(StringMember(status, "firmware_version"), "0x0107");
        EXPECT_FALSE(BoolMember(status, "firmware_update_needed"));
        EXPECT_EQ(NumberMember(status, "active_profile"), 1u);
        EXPECT_EQ(NumberMember(status, "macro_capacity_bytes"), 4096u);
        const auto modes = Modes(status);
        // Has to be an ASSERT, since front and back on an empty vector are undefined.
        ASSERT_EQ(modes.size(), 21u);
        EXPECT_EQ(modes.front(), std::make_pair(std::uint64_t{1}, EnglishMode(1)));
        EXPECT_EQ(modes.back(), std::make_pair(std::uint64_t{254}, EnglishMode(254)));
    }
    // Status only reads: the default key table (7 reports) and the status.
    EXPECT_EQ(Stat("15"), 3 * 7);
    // Each of the three runs reads the status once. With 7 reports for the key table that is 8 a
    // run and 24 in all, so the total leaves no room for a write.
    EXPECT_EQ(Stat("3"), 3);
    EXPECT_EQ(Stat("reports"), 3 * 8);
}

class ToolStatusOfOtherKeyboard : public DeviceToolTest {
  protected:
    // Gives the virtual keyboard values that differ from the factory ones, so that a tool printing
    // fixed values would fail.
    std::vector<std::string> ServeArguments() const override {
        return {"--firmware", "0x0106", "--modes", "3,254", "--macro-units", "10"};
    }
};

// The 10 macro units come out as 1280 bytes, 128 for each. Version 0x0106 brings the update notice
// that 0x0107 does not, and only the two modes named in the arguments are listed.
TEST_F(ToolStatusOfOtherKeyboard, StatusFollowsWhatTheKeyboardSays) {
    // Moves the active profile away from 1. The keyboard keeps it between runs, so the later
    // status commands, each a new process, must find 3.
    ASSERT_EQ(RunOnSim({"profile", "3"}).exitCode, 0);
    const ToolRun json = RunOnSim({"status", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const cli::JsonValue status = StatusJson(json.out);
    EXPECT_EQ(StringMember(status, "firmware_version"), "0x0106");
    EXPECT_TRUE(BoolMember(status, "firmware_update_needed"));
    EXPECT_EQ(NumberMember(status, "active_profile"), 3u);
    EXPECT_EQ(NumberMember(status, "macro_capacity_bytes"), 1280u);
    EXPECT_THAT(Modes(status), ElementsAre(std::make_pair(std::uint64_t{3}, EnglishMode(3)),
                                           std::make_pair(std::uint64_t{254}, EnglishMode(254))));

    const ToolRun text = RunOnSim({"status"});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_THAT(Lines(text.out),
                ElementsAre("Keyboards: 1", "Firmware version: 0x0106",
                            "This firmware version needs an update.", "Active profile: 3",
                            "Macro memory: 1280 bytes", "Lighting modes:", "  3 " + EnglishMode(3),
                            "  254 " + EnglishMode(254)));
}

// Follows the count of command 4 through the test: 0 after showing, 1 and 2 after the two real
// switches, and still 2 after asking for the profile that is already active.
TEST_F(ToolStatusTest, ProfileShowsAndSwitchesTheActiveProfile) {
    const ToolRun shown = RunOnSim({"profile"});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.out, "Active profile: 1\n");
    EXPECT_EQ(Stat("4"), 0);

    const ToolRun switched = RunOnSim({"profile", "2"});
    EXPECT_EQ(switched.exitCode, 0) << switched.err;
    EXPECT_EQ(switched.out, "Active profile: 2\n");
    EXPECT_EQ(switched.err, "");
    // The keyboard counts profiles from 0, the tool from 1: profile 2 is stored as 1, and profile
    // 3 below as 2.
    EXPECT_EQ(Dump("status").at(10), 1);
    EXPECT_EQ(Stat("4"), 1);

    const ToolRun json = RunOnSim({"profile", "--json", "3"});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(NumberMember(StatusJson(json.out), "active_profile"), 3u);
    EXPECT_EQ(Dump("status").at(10), 2);

    // The rest of the status is written back as it was read.
    const std::vector<std::uint8_t> status = Dump("status");
    // Together with the next byte this is firmware version 0x0107, low byte first.
    EXPECT_EQ(status.at(8), 0x07);
    EXPECT_EQ(status.at(9), 0x01);
    EXPECT_EQ(status.at(11), 32);
    EXPECT_EQ(RunOnSim({"profile"}).out, "Active profile: 3\n");

    // The active profile is not written again.
    EXPECT_EQ(RunOnSim({"profile", "3"}).out, "Active profile: 3\n");
    // Asking for profile 3 again still prints the answer and succeeds, but sends no further write.
    EXPECT_EQ(Stat("4"), 2);
}

// The keyboard is present and working, so the report count at the end shows that the arguments are
// refused before anything is sent.
TEST_F(ToolStatusTest, WrongArgumentsExitWith2AndSendNothing) {
    struct Case {
        std::vector<std::string> args;
        // A part of the first error line. Some cases leave out the command's name and check only
        // the reason.
        const char* says;
    };
    const std::string device = DeviceArgument();
    // The last four cases have a wrong --device value or none. The others name the real virtual
    // keyboard, so only the command's own arguments can be at fault. A file that does not exist
    // counts as a wrong argument too, with exit code 2.
    const Case cases[] = {
        {{"--device", device, "profile", "4"}, "profile: PROFILE must be 1, 2 or 3, not '4'"},
        {{"--device", device, "profile", "0"}, "PROFILE must be 1, 2 or 3"},
        {{"--device", device, "profile", "1", "2"}, "profile: unexpected argument '2'"},
        {{"--device", device, "profile", "-1"}, "profile: unknown option '-1'"},
        {{"--device", device, "status", "now"}, "status: unexpected argument 'now'"},
        {{"--device", device, "status", "--verbose"}, "status: unknown option '--verbose'"},
        {{"--device", device, "backup"}, "backup: missing argument FILE"},
        {{"--device", device, "backup", "--json", "b.fwc"}, "backup: unknown option '--json'"},
        {{"--device", device, "--json", "apply", "a.fwc"}, "apply: no --json output"},
        {{"--device", device, "restore", "missing.fwc"}, "missing.fwc: no such file"},
        {{"--device", device, "apply", "missing.fwc"}, "missing.fwc: no such file"},
        {{"--device", "bogus", "status"}, "--device: 'bogus' is not a device"},
        {{"--device", "sim:", "status"}, "--device: 'sim:' is not a device"},
        {{"--device=usb", "status"}, "--device: 'usb' is not a device"},
        {{"--device"}, "--device needs a value"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        // restore says also that nothing was restored.
        const std::vector<std::string> lines = Lines(run.err);
        // Must stop the test when nothing was printed, because lines[0] is read next.
        ASSERT_FALSE(lines.empty()) << c.says;
        EXPECT_THAT(lines[0], ::testing::StartsWith("error: ")) << c.says;
        EXPECT_THAT(lines[0], HasSubstr(c.says));
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(Stat("reports"), 0);
    // A backup refused for its option must not have created its file first.
    EXPECT_FALSE(std::filesystem::exists(Path("b.fwc")));
}

TEST_F(ToolStatusTest, AKeyboardThatRefusesIsTold) {
    // Both reads of the arrival are refused: the default key table's first chunk and the
    // status, three attempts each.
    Ctl("fault status-ff 6");
    // Six refusals use up three attempts for each of the two reads, so no attempt gets through and
    // the command gives up. The arguments were right, hence exit code 1, and nothing reaches
    // standard output.
    const ToolRun run = RunOnSim({"status"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(Lines(run.err),
                ElementsAre(Utf8FromUtf16(GetLangText("MAIN_DEFAULT_MATRIX_PROMPT", 0)),
                            "error: The keyboard refused the command."));
}

// Builds on ToolTest instead of DeviceToolTest, and the device name used below points at a socket
// that nobody serves.
class ToolWithoutKeyboard : public ToolTest {};

TEST_F(ToolWithoutKeyboard, EveryDeviceCommandSaysThereIsNoKeyboard) {
    // The file has to exist, or apply would stop with exit code 2 for a missing file before it
    // looked for a keyboard.
    ASSERT_EQ(Run({"new", "a.fwc"}).exitCode, 0);
    const std::string device = "--device=sim:" + Path("nobody.sock").string();
    const std::string noKeyboard =
        "error: " + Utf8FromUtf16(GetLangText("MAIN_NO_DEVICE_PROMPT", 0)) + "\n";
    for (const auto& args : std::vector<std::vector<std::string>>{{device, "status", "--json"},
                                                                  {device, "backup", "b.fwc"},
                                                                  {device, "apply", "a.fwc"}}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 1) << args[1];
        // The full text is compared, so all three commands must give the same single line, and
        // --json does not change how the error is told.
        EXPECT_EQ(run.err, noKeyboard);
        EXPECT_EQ(run.out, "");
    }
    // The backup must not leave an empty or partial file when there is nothing to read from.
    EXPECT_FALSE(std::filesystem::exists(Path("b.fwc")));
}

}  // namespace
}  // namespace tessarin::testing
