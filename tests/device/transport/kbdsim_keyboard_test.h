#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tessarin::testing {

// The real path: the built libpellix.so, bound as the program binds it, talking to a
// tessarin-kbdsim process on a socket in a fresh folder. Control answers reach the transport
// through a standing 'CTRL' read, as the program's device callback hands them over.
class KbdsimKeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Extra arguments of `tessarin-kbdsim serve`.
    virtual std::vector<std::string> ServeArguments() const { return {}; }

    // Runs a ctl command that the simulator must take; its output.
    std::string Ctl(const std::string& command) { return sim_->Ctl(command); }
    std::vector<std::uint8_t> Dump(const std::string& what) { return sim_->Dump(what); }
    // A counter of `stats`: "reports", "session_violations", or a command number for the
    // count of that command.
    long long Stat(const std::string& key) { return sim_->Stat(key); }
    // Things that travel on another connection than ctl's: waits up to 10 s for them.
    bool WaitForStat(const std::string& key, long long value);
    bool WaitForDeviceCount(int count);

    TempFolder folder_;
    std::optional<SimProcess> sim_;
};

}  // namespace tessarin::testing
