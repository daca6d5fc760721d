#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kbdsim/sim_client.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tessarin::testing {

// A simulator on a socket in a fresh folder, with helpers to read its memory and counters.
class KbdsimTest : public ::testing::Test {
  protected:
    // A simulator that crashed or hung during the test shows here.
    void TearDown() override {
        if (sim_ && sim_->ready()) {
            EXPECT_EQ(sim_->Stop(), 0) << "the simulator did not end cleanly";
        }
    }

    std::filesystem::path SocketPath() const { return folder_ / "kbd.sock"; }

    void Start(std::vector<std::string> extra = {}) {
        sim_.reset();
        sim_.emplace(SocketPath(), std::move(extra));
        ASSERT_TRUE(sim_->ready()) << "the simulator did not start";
    }

    // Runs a ctl command that should be taken and returns its output.
    std::string Ctl(const std::string& command) { return sim_->Ctl(command); }
    std::vector<std::uint8_t> Dump(const std::string& what) { return sim_->Dump(what); }
    // A counter of `stats`, e.g. "reports" or, inside "commands", "8".
    long long Stat(const std::string& key) { return sim_->Stat(key); }

    TempFolder folder_;
    std::optional<SimProcess> sim_;
};

inline std::uint8_t AnswerStatus(const std::optional<SimMessage>& answer) {
    return answer && answer->payload.size() >= 8 ? answer->payload[7] : 0xAA;
}

inline std::uint8_t AnswerCommand(const std::optional<SimMessage>& answer) {
    return answer && answer->payload.size() >= 8 ? answer->payload[3] : 0xAA;
}

inline bool IsControlAnswer(const std::optional<SimMessage>& message) {
    return message && message->kind == simwire::Kind::Report &&
           message->collection == simwire::Collection::Control;
}

inline std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& bytes, std::size_t from,
                                       std::size_t count) {
    if (from + count > bytes.size()) {
        return {};
    }
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

}  // namespace tessarin::testing
