#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::testing {

// A program started with the test's environment, its standard error written to a file that
// the test reads while it runs. Killed at the latest by the destructor.
class WatchedProgram {
  public:
    WatchedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   std::filesystem::path errorFile);
    ~WatchedProgram();
    WatchedProgram(const WatchedProgram&) = delete;
    WatchedProgram& operator=(const WatchedProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Everything written to standard error so far.
    std::string Errors() const;
    // Waits until standard error holds `text` `times` times; false after a generous safeguard
    // or when the program ended without it.
    bool WaitFor(const std::string& text, int times = 1);
    // Waits for the end: the exit code, 128 + signal when killed, -1 when it had to be killed
    // after the safeguard.
    int Wait();

  private:
    bool Ended();

    pid_t pid_ = -1;
    int status_ = -1;
    std::filesystem::path errorFile_;
};

// How often `text` occurs in `haystack`.
int Occurrences(const std::string& haystack, const std::string& text);

}  // namespace tessarin::testing
