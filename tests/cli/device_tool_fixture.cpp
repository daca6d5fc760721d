/*
 * Gives each test a simulator on a socket in its own folder and puts that device selection ahead
 * of the tool's arguments.
 */
#include "device_tool_fixture.h"

namespace tessarin::testing {

void DeviceToolTest::SetUp() {
    sim_.emplace(Path("kbd.sock"), ServeArguments());
    ASSERT_TRUE(sim_->ready()) << "the simulator did not start";
}

ToolRun DeviceToolTest::RunOnSim(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--device", DeviceArgument()};
    all.insert(all.end(), args.begin(), args.end());
    return Run(all);
}

}  // namespace tessarin::testing
