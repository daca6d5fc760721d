/*
 * Starts a child program, follows its end and kills it on demand. The constructor forks and keeps
 * the pid; Running, Kill and Wait all go through Reap, the one place that calls waitpid, which
 * records the end in status_ and ended_. Signals are sent only after Running has found the child
 * not yet reaped, because a reaped pid may be given to another process.
 */
#include "killable_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace tessarin::testing {
namespace {

constexpr auto kRunSafeguard = std::chrono::seconds(30);

}  // namespace

KillableProcess::KillableProcess(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments,
                                 const std::filesystem::path& log,
                                 const std::vector<std::string>& extraEnvironment) {
    // The argument and environment lists are complete before the fork, so the child only makes
    // system calls. words and extra own the bytes that argv and envp point to and must not change
    // from here on.
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> extra = extraEnvironment;
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envp.push_back(*entry);
    }
    for (std::string& entry : extra) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const int output = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // Taken before the fork: if the parent dies before the child's prctl call, no death signal
    // follows, and the child notices only by its changed parent pid.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        ::execve(words[0].c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    // The child has its own copies; the parent needs none.
    if (output >= 0) {
        ::close(output);
    }
}

KillableProcess::~KillableProcess() {
    if (Running()) {
        Kill();
    }
}

bool KillableProcess::Running() {
    return pid_ > 0 && !Reap(false);
}

bool KillableProcess::Kill() {
    if (!Running()) {
        return false;
    }
    ::kill(pid_, SIGKILL);
    // Blocks until the child is collected, so no zombie stays behind.
    Reap(true);
    // Ended by itself between the check and the signal: no signal in its status.
    return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
}

int KillableProcess::Wait() {
    const auto deadline = std::chrono::steady_clock::now() + kRunSafeguard;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            Reap(true);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ExitCode();
}

// True means nothing is left to wait for, which includes a fork that failed; false means the child
// still runs or waitpid failed.
bool KillableProcess::Reap(bool wait) {
    if (ended_ || pid_ <= 0) {
        return true;
    }
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status_, wait ? 0 : WNOHANG);
        if (done == pid_) {
            ended_ = true;
            return true;
        }
        if (done < 0 && errno == EINTR) {
            continue;
        }
        return false;
    }
}

// For example, a child ended by SIGKILL (9) gives 137, and one that could not be executed gives
// 127. Without a collected end the result is -1.
int KillableProcess::ExitCode() const {
    if (!ended_) {
        return -1;
    }
    if (WIFEXITED(status_)) {
        return WEXITSTATUS(status_);
    }
    return WIFSIGNALED(status_) ? 128 + WTERMSIG(status_) : -1;
}

}  // namespace tessarin::testing
