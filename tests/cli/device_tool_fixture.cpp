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

std::string DeviceToolTest::Ctl(const std::string& command) {
    const ProgramRun run = RunCtl(sim_->socket(), command);
    EXPECT_EQ(run.exitCode, 0) << command << ": " << run.err;
    return run.out;
}

std::vector<std::uint8_t> DeviceToolTest::Dump(const std::string& what) {
    const std::string out = Ctl("dump " + what);
    return {out.begin(), out.end()};
}

long long DeviceToolTest::Stat(const std::string& key) {
    const std::string json = Ctl("stats");
    const std::string wanted = "\"" + key + "\":";
    const std::size_t at = json.find(wanted);
    if (at == std::string::npos) {
        // A command that was never sent has no entry.
        if (key.find_first_not_of("0123456789") == std::string::npos) {
            return 0;
        }
        ADD_FAILURE() << "no " << key << " in " << json;
        return -1;
    }
    return std::stoll(json.substr(at + wanted.size()));
}

}  // namespace tessarin::testing
