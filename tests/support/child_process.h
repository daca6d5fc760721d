#pragma once

#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::testing {

struct ProgramRun {
    int exitCode = -1;  // 128 + signal when killed
    std::string out;
    std::string err;
};

// Runs the program with the arguments to its end, collecting both outputs (killed after 20 s
// as a safeguard). exitCode stays -1 when it could not be started.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments);

// A program running for as long as the object lives, its standard output on a pipe and its
// standard error inherited. Stopped with SIGTERM (SIGKILL if it does not end) at the latest by
// the destructor.
class ChildProcess {
  public:
    ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The next line of its standard output without the line break; "" at its end or after the
    // safeguard of 20 s.
    std::string ReadLine();

    // Sends the signal and waits for the end (SIGKILL after the safeguard); the exit code, or
    // 128 + signal when killed; -1 when it was not running.
    int Stop(int signal = SIGTERM);

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

}  // namespace tessarin::testing
