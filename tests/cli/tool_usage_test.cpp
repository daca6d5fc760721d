/*
 * Checks what the tool says about its own use: the general help, the help of each command, and the
 * errors for wrong arguments. Each case is a separate run in a fresh or shared test folder, judged
 * by exit code and by which stream carries the text. Help goes to standard output with code 0,
 * while errors go to standard error with code 2 and leave standard output empty.
 */
#include <gmock/gmock.h>

#include "tool_test_fixture.h"

namespace tessarin::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

class ToolUsageTest : public ToolTest {};

TEST_F(ToolUsageTest, HelpAndNoArgumentsPrintTheUsageNamingEveryCommand) {
    for (const auto& args : std::vector<std::vector<std::string>>{{}, {"--help"}, {"-h"}}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_THAT(run.out, StartsWith("Usage: tessarinctl"));
        // The search text includes the line break, the indent and the space after the name, so a
        // command has to head its own line; a mention within a sentence does not count.
        for (const char* command : {"new", "check", "show", "export", "import", "status", "profile",
                                    "backup", "restore", "apply"}) {
            EXPECT_THAT(run.out, HasSubstr(std::string("\n  ") + command + " "));
        }
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ToolUsageTest, EveryCommandHasItsHelp) {
    for (const std::string command : {"new", "check", "show", "export", "import", "status",
                                      "profile", "backup", "restore", "apply"}) {
        for (const std::string help : {"--help", "-h"}) {
            const ToolRun run = Run({command, help});
            EXPECT_EQ(run.exitCode, 0) << command;
            EXPECT_THAT(run.out, StartsWith("Usage: tessarinctl " + command + " ")) << command;
            EXPECT_EQ(run.err, "");
        }
    }
    // Help wins over missing or extra arguments.
    EXPECT_EQ(Run({"import", "a", "b", "c", "--help"}).exitCode, 0);
}

TEST_F(ToolUsageTest, WrongArgumentsGiveOneLineAndExitCode2) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // In "--device check a.fwc" the option takes the next word as its value, so "check" is judged
    // as a device and not as the command. A flag with a value, such as "--json=yes", is an unknown
    // option as a whole.
    const Case cases[] = {
        {{"check"}, "check: missing argument FILE"},
        {{"import", "doc.json"}, "import: missing argument OUT"},
        {{"new", "a.fwc", "b.fwc"}, "new: unexpected argument 'b.fwc'"},
        {{"show", "--json", "a.fwc"}, "show: unknown option '--json'"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"--device", "check", "a.fwc"}, "--device: 'check' is not a device"},
        {{"--verbose", "check", "a.fwc"}, "unknown option '--verbose'"},
        {{"--json=yes", "status"}, "unknown option '--json=yes'"},
        {{"check", "missing.fwc"}, "missing.fwc: no such file"},
        {{"show", "missing.fwc"}, "missing.fwc: no such file"},
        {{"export", "missing.fwc"}, "missing.fwc: no such file"},
        {{"import", "missing.json", "out.fwc"}, "missing.json: no such file"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_THAT(run.err, IsOneErrorLine()) << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.says));
        EXPECT_EQ(run.out, "");
    }
    // Refused commands leave no files: the extra argument must be noticed before "new" writes
    // a.fwc, and the missing input before "import" creates out.fwc.
    EXPECT_FALSE(std::filesystem::exists(Path("a.fwc")));
    EXPECT_FALSE(std::filesystem::exists(Path("out.fwc")));
}

// Without "--" the leading dash would make the name an option. The second run finds the file,
// which shows that it was created under exactly this name.
TEST_F(ToolUsageTest, DoubleDashEndsTheOptions) {
    ASSERT_EQ(Run({"new", "--", "-odd.fwc"}).exitCode, 0);
    EXPECT_EQ(Run({"check", "--", "-odd.fwc"}).exitCode, 0);
}

}  // namespace
}  // namespace tessarin::testing
