#include <gmock/gmock.h>

#include <string>

#include "cli/json_reader.h"
#include "tool_test_fixture.h"

namespace tessarin::testing {
namespace {

using ::testing::HasSubstr;

class DoctorCommandTest : public ToolTest {};

// Whatever this machine has, the exit status says what the checks say.
TEST_F(DoctorCommandTest, ExitStatusAgreesWithTheChecks) {
    const ToolRun json = Run({"doctor", "--json"});
    cli::JsonValue value;
    std::string error;
    ASSERT_TRUE(cli::ParseJson(json.out, value, error)) << error << "\n" << json.out;
    ASSERT_NE(value.Member("ok"), nullptr);
    const bool ok = *value.Member("ok")->AsBool();
    EXPECT_EQ(json.exitCode, ok ? 0 : 1);
    EXPECT_EQ(json.out.find("\"status\": \"problem\"") == std::string::npos, ok);

    const ToolRun text = Run({"doctor"});
    EXPECT_EQ(text.exitCode, json.exitCode);
    EXPECT_THAT(text.out, HasSubstr("keyboards: "));
    EXPECT_THAT(text.out, HasSubstr("library: "));
    // The tool's own library, beside it in the build tree.
    EXPECT_THAT(text.out, HasSubstr("libpellix.so loads"));
}

TEST_F(DoctorCommandTest, TakesNoArguments) {
    const ToolRun run = Run({"doctor", "now"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, IsOneErrorLine());
}

}  // namespace
}  // namespace tessarin::testing
