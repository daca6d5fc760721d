// `tessarinctl lighting` against the virtual keyboard: what it shows, what each setter writes
// into the keyboard's settings, the defaults, and the refusals that write nothing.
#include <gmock/gmock.h>

#include <algorithm>

#include "cli/json_reader.h"
#include "common/text.h"
#include "device/commands/block_commands.h"
#include "device/lighting/lighting_settings.h"
#include "device_tool_fixture.h"

namespace tessarin::testing {
namespace {

using ::testing::HasSubstr;

// On a parse failure the test is marked failed but goes on with whatever the parser left in value.
cli::JsonValue ParsedJson(const std::string& text) {
    cli::JsonValue value;
    std::string error;
    EXPECT_TRUE(cli::ParseJson(text, value, error)) << error << "\n" << text;
    return value;
}

// A missing or non-numeric member records a failure before returning 0, so a test that expects 0
// cannot pass by accident.
std::uint64_t Number(const cli::JsonValue& object, std::string_view name) {
    const cli::JsonValue* member = object.Member(name);
    if (member == nullptr || member->AsNumber() == nullptr) {
        ADD_FAILURE() << "no number " << name;
        return 0;
    }
    return member->AsNumber()->unsignedValue;
}

class ToolLightingTest : public DeviceToolTest {
  protected:
    // Mode 254 makes the difference to the class further down: with it in the list, a reset also
    // writes the key patterns.
    std::vector<std::string> ServeArguments() const override { return {"--modes", "1,5,254"}; }

    // Serves for showing and for setting alike, since a run with setters prints the resulting
    // lighting as well. It expects success; refusals are run directly through RunOnSim.
    cli::JsonValue Lighting(std::vector<std::string> args) {
        args.insert(args.begin(), "lighting");
        args.push_back("--json");
        const ToolRun run = RunOnSim(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ParsedJson(run.out);
    }

    // Settings writes and key pattern writes together, so a sum of 0 means that neither kind took
    // place.
    long long Writes() { return Stat("6") + Stat("17"); }
};

TEST_F(ToolLightingTest, ShowsTheProfilesLightingAndTheOfferedModes) {
    const cli::JsonValue shown = Lighting({"--profile", "3"});
    EXPECT_EQ(Number(shown, "profile"), 3u);
    EXPECT_EQ(Number(shown, "mode"), 1u);
    EXPECT_EQ(Number(shown, "brightness"), 5u);
    EXPECT_EQ(Number(shown, "speed"), 3u);
    EXPECT_EQ(Number(shown, "direction"), 0u);
    EXPECT_EQ(Number(shown, "report_rate"), 0u);
    ASSERT_NE(shown.Member("media_keys_disabled"), nullptr);
    EXPECT_FALSE(*shown.Member("media_keys_disabled")->AsBool());
    const cli::JsonValue* offered = shown.Member("offered_modes");
    ASSERT_TRUE(offered != nullptr && offered->AsArray() != nullptr);
    std::vector<std::uint64_t> codes;
    for (const cli::JsonValue& mode : *offered->AsArray()) {
        codes.push_back(Number(mode, "code"));
    }
    EXPECT_EQ(codes, (std::vector<std::uint64_t>{1, 5, 254}));

    // Without --profile: the active profile.
    Ctl("press profile");
    // The key press moved the keyboard from profile 1 to profile 2.
    EXPECT_EQ(Number(Lighting({}), "profile"), 2u);
    EXPECT_EQ(Writes(), 0);

    const ToolRun text = RunOnSim({"lighting"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_THAT(text.out, HasSubstr("Lighting of profile 2\nLighting mode: 1 "));
    EXPECT_THAT(text.out, HasSubstr("Brightness: 5\nSpeed: 3\n"));
}

TEST_F(ToolLightingTest, EachChangedByteIsWrittenInASessionOfItsOwn) {
    const long long sessionsBefore = Stat("1");
    Lighting({});
    // The number of sessions one plain show takes, measured here so that the sum below does not
    // depend on it.
    const long long showSessions = Stat("1") - sessionsBefore;

    const cli::JsonValue shown = Lighting({"--profile", "2", "--mode", "254", "--brightness", "2",
                                           "--speed", "0", "--direction", "255", "--pattern", "4",
                                           "--media-keys", "off", "--report-rate", "3"});
    EXPECT_EQ(Number(shown, "mode"), 254u);
    EXPECT_EQ(Number(shown, "pattern"), 4u);
    const std::vector<std::uint8_t> settings = Dump("settings");
    // Guards the indexing below, which reaches into the blocks of all three profiles.
    ASSERT_GE(settings.size(), 3 * kSettingsBlockSize);
    // Profiles count from 0 here but from 1 on the command line, so --profile 2 is at(1, ...).
    const auto at = [&](int profile, LightingByte byte) {
        return settings[static_cast<std::size_t>(profile) * kSettingsBlockSize +
                        static_cast<std::size_t>(byte)];
    };
    EXPECT_EQ(at(1, LightingByte::Mode), 254);
    EXPECT_EQ(at(1, LightingByte::Brightness), 2);
    EXPECT_EQ(at(1, LightingByte::Speed), 0);
    EXPECT_EQ(at(1, LightingByte::Direction), 255);
    EXPECT_EQ(at(1, LightingByte::Pattern), 4);
    // The stored byte has the opposite sense of the option: off sets it to 1.
    EXPECT_EQ(at(1, LightingByte::MediaKeysDisabled), 1);
    EXPECT_EQ(at(1, LightingByte::ReportRate), 3);
    // The other profiles keep theirs.
    EXPECT_EQ(at(0, LightingByte::Brightness), 5);
    EXPECT_EQ(at(2, LightingByte::Mode), 1);
    // Seven writes, each in its own session, and one more read to show the result.
    EXPECT_EQ(Stat("6"), 7);
    // A setter run reads the lighting once to compare, writes, then reads again: two shows and
    // seven writes. If a show took 1 session, that would be 9.
    EXPECT_EQ(Stat("1") - sessionsBefore - showSessions, 2 * showSessions + 7);
    EXPECT_EQ(Stat("session_violations"), 0);

    // Values the keyboard holds already are not written again.
    Lighting({"--profile", "2", "--brightness", "2", "--media-keys", "off"});
    // Still the seven from before: both values given match what the keyboard holds.
    EXPECT_EQ(Stat("6"), 7);
    Lighting({"--profile", "2", "--media-keys", "on"});
    EXPECT_EQ(Dump("settings")[kSettingsBlockSize + 10], 0);
}

TEST_F(ToolLightingTest, ResetWritesTheDefaultsOfThatProfileOnly) {
    // Moves several bytes away from their defaults first, so that the reset has something to undo.
    Lighting({"--profile", "3", "--mode", "5", "--brightness", "1", "--report-rate", "2",
              "--media-keys", "off"});
    // Taken after the setup run, so that the difference below counts the reset's pattern writes
    // alone.
    const long long colourWrites = Stat("17");
    const cli::JsonValue shown = Lighting({"--profile", "3", "--reset"});
    EXPECT_EQ(Number(shown, "mode"), 1u);
    EXPECT_EQ(Number(shown, "report_rate"), 0u);
    const std::vector<std::uint8_t> settings = Dump("settings");
    // Profile 3 is the third block, hence two block sizes in.
    const auto record = settings.begin() + 2 * kSettingsBlockSize;
    // Mode 1, brightness 5 and speed 3 are the only defaults that are not zero. Report rate and
    // media keys, both changed above, must therefore be back at 0.
    std::vector<std::uint8_t> expected(kResetRecordSize, 0);
    expected[0] = 1;
    expected[1] = 5;
    expected[2] = 3;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), record));
    // The per-key mode is offered: the patterns in four pieces of 54 bytes.
    EXPECT_EQ(Stat("17") - colourWrites, 4);
    const std::vector<std::uint8_t> colours = Dump("colours");
    // Four pieces of 54 bytes make the 216 compared here. Each profile's colours take 256 bytes,
    // so those of profile 3 start at 512. Both DefaultPatterns() calls have to give the same
    // container, or the two iterators would not form a range.
    EXPECT_TRUE(std::equal(DefaultPatterns().begin(), DefaultPatterns().begin() + 216,
                           colours.begin() + 2 * 256));
}

class ToolLightingWithoutPerKeyMode : public DeviceToolTest {
  protected:
    std::vector<std::string> ServeArguments() const override { return {"--modes", "1,5"}; }
};

TEST_F(ToolLightingWithoutPerKeyMode, ResetLeavesTheKeySelectionsAlone) {
    const ToolRun run = RunOnSim({"lighting", "--reset"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Stat("17"), 0);
    EXPECT_EQ(Stat("6"), 2);  // the mode byte, then the 35-byte record
}

TEST_F(ToolLightingTest, WrongValuesAreRefusedBeforeAnythingIsWritten) {
    // Brightness 2 followed by speed 6 matters most: the first value is good, so a tool that wrote
    // while still reading its arguments would change the keyboard before it met the bad one. Mode
    // 7 is refused because this keyboard offers only 1, 5 and 254.
    const std::vector<std::vector<std::string>> wrong = {
        {"--brightness", "6"},
        {"--speed", "-1"},
        {"--speed", "9x"},
        {"--direction", "1"},
        {"--pattern", "10"},
        {"--media-keys", "maybe"},
        {"--report-rate", "4"},
        {"--profile", "0"},
        {"--mode", "7"},
        {"--mode", "abc"},
        {"--brightness"},
        {"--bogus"},
        {"--brightness", "2", "--speed", "6"},
        {"--reset", "extra"},
    };
    for (const std::vector<std::string>& args : wrong) {
        std::vector<std::string> all = {"lighting"};
        all.insert(all.end(), args.begin(), args.end());
        const ToolRun run = RunOnSim(all);
        // Wrong arguments end with 2, and the count of line breaks below holds the message to one
        // line.
        EXPECT_EQ(run.exitCode, 2) << args.front();
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Checked once after the loop, as the count covers all the runs above.
    EXPECT_EQ(Writes(), 0);
}

}  // namespace
}  // namespace tessarin::testing
