#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::testing {

// The virtual keyboard program built with the tests.
std::string KbdsimExecutable();

struct ProgramRun {
    int exitCode = -1;  // 128 + signal when killed
    std::string out;
    std::string err;
};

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
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool ready() const { return ready_; }
    const std::filesystem::path& socket() const { return socket_; }
    // Ends the simulator and returns its exit code; -1 when it was not running.
    int Stop();

  private:
    std::filesystem::path socket_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

}  // namespace tessarin::testing
