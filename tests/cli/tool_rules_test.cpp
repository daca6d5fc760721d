/*
 * Checks the rules command, which ties programs to keyboard profiles, by running the tool several
 * times in one folder. Each run is a new process, so what one run stores can reach the next only
 * through the settings file, and the tests look at both the printed list and that file. Successful
 * changes go through Ok; refused ones compare the file's bytes before and after.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tool_test_fixture.h"

namespace tessarin::testing {
namespace {

using ::testing::HasSubstr;

class ToolRulesTest : public ToolTest {
  protected:
    // The tool finds this file because its XDG_CONFIG_HOME is set to the folder "config" inside
    // the test's folder.
    std::filesystem::path Store() const { return Path("config") / "Vorlo" / "settings.store"; }
    std::string StoreText() const {
        const auto bytes = ReadBytes(Store());
        return {bytes.begin(), bytes.end()};
    }
    // Uses args[1] as the label of a failure, so the arguments need at least two elements. A
    // failed expectation does not stop the test.
    void Ok(const std::vector<std::string>& args) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << args[1] << ": " << run.err;
        EXPECT_EQ(run.err, "");
    }
};

// Listing is a pure read: it must not create the settings file.
TEST_F(ToolRulesTest, NothingStoredListsFollowingOffAndNoRules) {
    const ToolRun run = Run({"rules"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "following: off\ndefault: none\n");
    EXPECT_FALSE(std::filesystem::exists(Store()));
}

// After the removal three rules remain, in the order they were first added. Adding "GAME" finds
// the existing "Game" regardless of case, changes its profile from 3 to 1, and keeps both its
// place and its first spelling. The option that names the kind of match is accepted before,
// between or after the other arguments.
TEST_F(ToolRulesTest, ChangesAreStoredAndListed) {
    Ok({"rules", "add", "/usr/bin/editor", "2"});
    Ok({"rules", "add", "--class", "Game", "3"});
    Ok({"rules", "add", "org.example.Term", "1", "--app-id"});
    Ok({"rules", "add", "GAME", "1", "--class"});  // the same class: its profile changes
    Ok({"rules", "add", "--", "/opt/x/-odd name", "2"});
    Ok({"rules", "remove", "/usr/bin/editor"});
    Ok({"rules", "default", "2"});
    EXPECT_EQ(Run({"rules"}).out,
              "following: off\ndefault: 2\n1 class Game\n1 app-id org.example.Term\n"
              "2 exe /opt/x/-odd name\n");
    Ok({"rules", "on"});
    // Takes the default of 2 away again, which the JSON below shows as null rather than leaving
    // the member out.
    Ok({"rules", "default", "none"});

    const ToolRun json = Run({"--json", "rules"});
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.out,
              "{\n"
              "  \"following\": true,\n"
              "  \"default\": null,\n"
              "  \"rules\": [\n"
              "    {\"program\": \"Game\", \"match\": \"class\", \"profile\": 1},\n"
              "    {\"program\": \"org.example.Term\", \"match\": \"app-id\", \"profile\": 1},\n"
              "    {\"program\": \"/opt/x/-odd name\", \"match\": \"exe\", \"profile\": 2}\n"
              "  ]\n"
              "}\n");
    EXPECT_EQ(Run({"rules", "--json"}).out, json.out);
    Ok({"rules", "off"});
    EXPECT_THAT(Run({"rules"}).out, ::testing::StartsWith("following: off\n"));
}

// One rule is stored first, so that there is a file whose bytes a refused command could alter.
TEST_F(ToolRulesTest, ABadArgumentExitsWith2AndWritesNothing) {
    Ok({"rules", "add", "/usr/bin/editor", "2"});
    const std::string before = StoreText();
    // Profiles 0 and 4 lie just outside the range 1 to 3. "editor" is refused because without
    // --class or --app-id the program has to be a path. With --class, an empty name and one with a
    // line break are refused too. Removing a rule that does not exist is an error, not a silent
    // success.
    const std::vector<std::vector<std::string>> cases = {
        {"rules", "add", "/usr/bin/editor", "4"},
        {"rules", "add", "/usr/bin/editor", "0"},
        {"rules", "add", "/usr/bin/editor"},
        {"rules", "add", "/usr/bin/editor", "2", "3"},
        {"rules", "add", "editor", "2"},
        {"rules", "add", "", "2", "--class"},
        {"rules", "add", "Ed\nitor", "2", "--class"},
        {"rules", "add", "Editor", "2", "--class", "--app-id"},
        {"rules", "add", "/usr/bin/editor", "2", "--verify"},
        {"rules", "remove", "/usr/bin/other"},
        {"rules", "remove"},
        {"rules", "default", "4"},
        {"rules", "default"},
        {"rules", "on", "now"},
        {"rules", "on", "--class"},
        {"rules", "add", "/usr/bin/editor", "2", "--json"},
        {"rules", "switch"},
    };
    for (const auto& args : cases) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 2) << args[1];
        EXPECT_THAT(run.err, IsOneErrorLine()) << args[1];
        EXPECT_THAT(run.err, HasSubstr("tessarinctl rules --help")) << args[1];
        EXPECT_EQ(StoreText(), before) << args[1];
    }
}

TEST_F(ToolRulesTest, AStoreThatCannotBeReadIsLeftAsItIs) {
    // Reading a folder as a file fails even for a user with every permission. The arguments are
    // fine here, so the exit code is 1 instead of 2, and the changing commands must not put a new
    // file in its place.
    std::filesystem::create_directories(Store());  // a folder where the file belongs
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"rules"}, {"rules", "on"}, {"rules", "add", "/bin/a", "1"}}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, IsOneErrorLine());
        EXPECT_THAT(run.err, HasSubstr("cannot be read"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(Store()));
}

}  // namespace
}  // namespace tessarin::testing
