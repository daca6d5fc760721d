#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::bench {

using Seconds = std::chrono::duration<double>;

// How a child process ended.
struct ChildExit {
    bool ended = false;  // false: it was still running at the deadline and was killed
    int exitCode = -1;   // 128 + the signal when a signal ended it
    Seconds elapsed{};   // from the spawn to the end
    long maxRssKb = 0;   // peak resident memory of the process
};

// A program started with posix_spawn, its standard output and error in a file. The destructor
// kills (SIGKILL) and reaps a child that is still running, so none outlives its owner.
class ChildProcess {
  public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::filesystem::path& output);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0 && !reaped_; }

    // Waits at most `timeout` for the end; a child still running then is killed.
    ChildExit Wait(std::chrono::milliseconds timeout);
    // SIGTERM, then Wait.
    ChildExit Stop(std::chrono::milliseconds timeout);

  private:
    ChildExit Reap(bool ended);

    pid_t pid_ = -1;
    int pidFd_ = -1;
    bool reaped_ = false;
    std::chrono::steady_clock::time_point start_;
};

// The environment of this process less the variables named by the prefixes, with the
// additions appended.
std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& prefixes,
                                            const std::vector<std::string>& additions);

// The file's text; empty when it cannot be read.
std::string FileText(const std::filesystem::path& file);

}  // namespace tessarin::bench
