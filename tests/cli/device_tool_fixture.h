#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/sim_process.h"
#include "tool_test_fixture.h"

namespace tessarin::testing {

// tessarinctl run against a tessarin-kbdsim process of its own, serving on a socket in the
// test's folder; the tool is told the socket with --device sim:PATH.
class DeviceToolTest : public ToolTest {
  protected:
    void SetUp() override;

    // Extra arguments of `tessarin-kbdsim serve`.
    virtual std::vector<std::string> ServeArguments() const { return {}; }

    // tessarinctl --device sim:SOCKET with the arguments.
    ToolRun RunOnSim(const std::vector<std::string>& args);

    // A ctl command the simulator must take; its output.
    std::string Ctl(const std::string& command) { return sim_->Ctl(command); }
    std::vector<std::uint8_t> Dump(const std::string& what) { return sim_->Dump(what); }
    // A counter of `ctl stats`: "reports", or a command number for that command's count.
    long long Stat(const std::string& key) { return sim_->Stat(key); }

    std::string DeviceArgument() const { return sim_->DeviceSelection(); }

    std::optional<SimProcess> sim_;
};

}  // namespace tessarin::testing
