#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::testing {

// A program started with the test's environment and `extraEnvironment` ("NAME=value"), both
// outputs appended to `log`. Killed at the latest by the destructor, and by the end of the
// test program.
class KillableProcess {
  public:
    KillableProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& log,
                    const std::vector<std::string>& extraEnvironment = {});
    ~KillableProcess();
    KillableProcess(const KillableProcess&) = delete;
    KillableProcess& operator=(const KillableProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Still running (not yet ended, or ended but not yet waited for).
    bool Running();
    // Sends SIGKILL and waits; true when the signal ended it, false when it had ended before.
    bool Kill();
    // Waits for the end (SIGKILL after 30 s): the exit code, 128 + signal when killed.
    int Wait();

  private:
    bool Reap(bool wait);
    int ExitCode() const;

    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

}  // namespace tessarin::testing
