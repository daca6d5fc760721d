#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

#include "kbdsim/simulator_state.h"

namespace tessarin::kbdsim {

// Writes the memory to the state file when it has changed: at once outside a session, at the
// session's end, or two seconds after a change when a session is left open.
class StateKeeper {
  public:
    using Clock = std::chrono::steady_clock;

    explicit StateKeeper(std::optional<std::filesystem::path> path) : path_(std::move(path)) {}

    void Update(SimulatorState& state, Clock::time_point now);
    // When Update wants to run again by itself.
    std::optional<Clock::time_point> deadline() const { return deadline_; }
    // At shutdown: writes whatever is left.
    void Flush(SimulatorState& state);

  private:
    static constexpr std::chrono::seconds kOpenSessionDelay{2};
    void Save(SimulatorState& state);

    std::optional<std::filesystem::path> path_;
    std::optional<Clock::time_point> deadline_;
};

}  // namespace tessarin::kbdsim
