#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tessarin::testing {

// The virtual keyboard program built with the tests.
std::filesystem::path KbdsimExecutable();

// Runs tessarin-kbdsim with the arguments to its end (killed after 20 s as a safeguard).
ProgramRun RunKbdsim(const std::vector<std::string>& arguments);

// `tessarin-kbdsim ctl --socket SOCKET` with the command's blank-separated words.
ProgramRun RunCtl(const std::filesystem::path& socket, const std::string& command);

// A simulator serving on `socket` for as long as the object lives: started with
// `serve --socket SOCKET` and the extra arguments, ready once it has printed its line.
// Stopped with SIGTERM (SIGKILL if it does not end) at the latest by the destructor.
class SimProcess {
  public:
    explicit SimProcess(std::filesystem::path socket, std::vector<std::string> extra = {});
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool ready() const { return ready_; }
    const std::filesystem::path& socket() const { return socket_; }
    // What selects this simulator: the value of TESSARIN_DEVICE or of tessarinctl --device.
    std::string DeviceSelection() const { return "sim:" + socket_.string(); }

    // A ctl command the simulator must take (a test failure otherwise); its output.
    std::string Ctl(const std::string& command) const;
    // `ctl dump WHAT`: the bytes of a memory area.
    std::vector<std::uint8_t> Dump(const std::string& what) const;
    // A counter of `ctl stats`, e.g. "reports", "session_violations", or a command number,
    // which counts 0 when that command was never sent.
    long long Stat(const std::string& key) const;

    // Ends the simulator and returns its exit code; -1 when it was not running.
    int Stop();

  private:
    std::filesystem::path socket_;
    ChildProcess process_;
    bool ready_ = false;
};

}  // namespace tessarin::testing
