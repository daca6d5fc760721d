/*
 * Checks how the autostart state is worked out from desktop entry files in a user folder and a
 * list of system folders, and which files switching it on or off writes or removes. The fixture
 * places both kinds of folder under one temporary folder, and the tests fill them before they call
 * the functions with the fixture's folder set. A separate table test covers how a program path is
 * quoted for an Exec line.
 */
#include "platform/autostart/autostart_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace tessarin {
namespace {

using testing::TempFolder;
using testing::WriteText;

constexpr char kSystemEntry[] =
    "[Desktop Entry]\nType=Application\nName=Tessarin\nExec=tessarin /Start\n";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AutostartEntryTest : public ::testing::Test {
  protected:
    AutostartEntryTest() {
        // These are only paths: no folder exists until a test writes an entry, so
        // SetAutostartEnabled also has to cope with a missing user folder.
        folders_.user = temp_ / "config/autostart";
        folders_.system = {temp_ / "xdg-first/autostart", temp_ / "xdg/autostart"};
    }

    std::filesystem::path UserEntry() const { return folders_.user / kAutostartEntryName; }
    void WriteSystemEntry(const std::string& text) {
        // The entry goes into the second system folder while the first does not exist, so a lookup
        // that stopped at the first folder would miss it.
        std::filesystem::create_directories(folders_.system[1]);
        WriteText(folders_.system[1] / kAutostartEntryName, text);
    }
    void WriteUserEntry(const std::string& text) {
        std::filesystem::create_directories(folders_.user);
        WriteText(UserEntry(), text);
    }

    TempFolder temp_;
    AutostartFolders folders_;
};

TEST_F(AutostartEntryTest, StateFollowsTheUserEntryBeforeTheSystemEntry) {
    struct Case {
        const char* name;
        std::optional<std::string> system;
        std::optional<std::string> user;
        bool enabled;
    };
    // A user entry replaces the system entry as a whole: in "user hides system" the system text
    // alone would give true, yet Hidden=true in the user file gives false. The last case has
    // Hidden=true after a second group header, so it does not count and the entry stays enabled.
    const Case cases[] = {
        {"no entries", std::nullopt, std::nullopt, false},
        {"system entry", kSystemEntry, std::nullopt, true},
        {"hidden system entry", std::string(kSystemEntry) + "Hidden=true\n", std::nullopt, false},
        {"user hides system", kSystemEntry, "[Desktop Entry]\nHidden=true\n", false},
        {"user disables for GNOME", kSystemEntry,
         "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n", false},
        {"user entry alone", std::nullopt, kSystemEntry, true},
        {"Hidden in another group", std::nullopt,
         std::string(kSystemEntry) + "[Desktop Action x]\nHidden=true\n", true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder; otherwise a user entry left by an earlier case
        // would decide the result of the next one.
        std::filesystem::remove_all(temp_.path());
        std::filesystem::create_directories(temp_.path());
        if (c.system) {
            WriteSystemEntry(*c.system);
        }
        if (c.user) {
            WriteUserEntry(*c.user);
        }
        EXPECT_EQ(IsAutostartEnabled(folders_), c.enabled) << c.name;
    }
}

TEST_F(AutostartEntryTest, WithASystemEntryOffWritesAHiddenEntryAndOnRemovesIt) {
    WriteSystemEntry(kSystemEntry);
    std::string error;
    ASSERT_TRUE(SetAutostartEnabled(folders_, false, "/usr/bin/tessarin", error)) << error;
    EXPECT_FALSE(IsAutostartEnabled(folders_));
    // The newlines on both sides make the search match a complete line, not a part of a longer
    // one.
    EXPECT_NE(ReadText(UserEntry()).find("\nHidden=true\n"), std::string::npos);

    ASSERT_TRUE(SetAutostartEnabled(folders_, true, "/usr/bin/tessarin", error)) << error;
    EXPECT_TRUE(IsAutostartEnabled(folders_));
    EXPECT_FALSE(std::filesystem::exists(UserEntry()));
    // Switching off and on again works through the user folder alone; the system entry must keep
    // its exact text.
    EXPECT_EQ(ReadText(folders_.system[1] / kAutostartEntryName), kSystemEntry);
}

TEST_F(AutostartEntryTest, WithoutASystemEntryOnWritesAnEntryThatStartsTheProgramHidden) {
    std::string error;
    ASSERT_TRUE(SetAutostartEnabled(folders_, true, "/opt/my apps/tessarin", error)) << error;
    EXPECT_TRUE(IsAutostartEnabled(folders_));
    const std::string text = ReadText(UserEntry());
    // With position 0, rfind can match only at the very start, so this tests that the group header
    // comes first.
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nExec=\"/opt/my apps/tessarin\" /Start\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);

    ASSERT_TRUE(SetAutostartEnabled(folders_, false, "/opt/my apps/tessarin", error)) << error;
    EXPECT_FALSE(IsAutostartEnabled(folders_));
    EXPECT_FALSE(std::filesystem::exists(UserEntry()));
    // Nothing else is left behind in the folder (no temporary files).
    EXPECT_TRUE(std::filesystem::is_empty(folders_.user));
}

TEST_F(AutostartEntryTest, AFolderThatCannotBeWrittenKeepsTheEntryAsItWas) {
    // A plain file named "config" keeps config/autostart from being created. Unlike removed
    // permissions, this also stops a test run as root.
    WriteText(temp_ / "config", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(SetAutostartEnabled(folders_, true, "/usr/bin/tessarin", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(IsAutostartEnabled(folders_));
}

TEST(DesktopExecArgumentTest, QuotesAndEscapesAsTheDesktopEntryFormatSays) {
    struct Case {
        const char* path;
        const char* exec;
    };
    // Two layers of escaping add up. Quoting puts one backslash before a quote, dollar sign,
    // backtick or backslash, and the string value then doubles every backslash: a quote ends up
    // behind two backslashes, and one backslash becomes four. A percent sign is doubled because a
    // single one starts a field code. A path with a line break and an empty path both give an
    // empty result.
    const Case cases[] = {
        {"/usr/bin/tessarin", "\"/usr/bin/tessarin\""},
        {"/a b/100%/x", "\"/a b/100%%/x\""},
        {"/a\"b/$HOME/`x`", "\"/a\\\\\"b/\\\\$HOME/\\\\`x\\\\`\""},
        {"/back\\slash", "\"/back\\\\\\\\slash\""},
        {"/line\nbreak", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopExecArgument(c.path), c.exec) << c.path;
    }
}

}  // namespace
}  // namespace tessarin
