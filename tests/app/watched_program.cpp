/*
 * Starts a program with posix_spawn and follows it by polling its process state and its error
 * file. Ended collects the exit status once and keeps it in status_, and the waiting methods and
 * the destructor all ask it first, so a process already collected is neither waited for nor killed
 * again.
 */
#include "app/watched_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace tessarin::testing {
namespace {

// Long enough for a slow machine, yet a program that hangs cannot hold up the tests for ever.
constexpr auto kSafeguard = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(10);

}  // namespace

WatchedProgram::WatchedProgram(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments,
                               std::filesystem::path errorFile)
    : errorFile_(std::move(errorFile)) {
    // argv points into these strings, so the list must be complete before the first pointer is
    // taken and must live until the spawn.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Passes on the environment as it is now. After a failure the value of pid_ cannot be relied
    // on, so it is set back to "not started".
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

WatchedProgram::~WatchedProgram() {
    if (pid_ > 0 && !Ended()) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
    }
}

std::string WatchedProgram::Errors() const {
    std::ifstream in(errorFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WatchedProgram::WaitFor(const std::string& text, int times) {
    const auto deadline = std::chrono::steady_clock::now() + kSafeguard;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Occurrences(Errors(), text) >= times) {
            return true;
        }
        if (Ended()) {
            // Read once more, as the last lines may have been written between the reading above
            // and the end.
            return Occurrences(Errors(), text) >= times;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

int WatchedProgram::Wait() {
    const auto deadline = std::chrono::steady_clock::now() + kSafeguard;
    while (!Ended()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status_, 0);
            return -1;
        }
        std::this_thread::sleep_for(kPoll);
    }
    if (WIFEXITED(status_)) {
        return WEXITSTATUS(status_);
    }
    // A program ended by SIGKILL, signal 9, gives 137.
    return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

bool WatchedProgram::Ended() {
    if (pid_ <= 0) {
        return true;
    }
    // -1 means not collected yet; a second waitpid for a collected process would fail.
    if (status_ != -1) {
        return true;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return true;
    }
    return false;
}

int Occurrences(const std::string& haystack, const std::string& text) {
    int count = 0;
    // Matches do not overlap: "aa" occurs once in "aaa". `text` must not be empty, since the
    // search moves on by its length.
    for (std::size_t at = haystack.find(text); at != std::string::npos;
         at = haystack.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

}  // namespace tessarin::testing
