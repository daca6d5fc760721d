/*
 * Starts a program with posix_spawn and follows it to its end through a pidfd, which lets poll
 * wait with a timeout. Wait and Stop both finish in Reap, which collects the exit status and peak
 * memory and marks the child as reaped; the destructor takes the same path for a child still
 * running. From then on running() is false, so a further Wait gives a default ChildExit and no
 * signal goes to a pid the kernel may have reused.
 */
#include "startup/child_process.h"

#include "support/private_folder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>

extern char** environ;

namespace tessarin::bench {
namespace {

int PidFd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& output) {
    // Close-on-exec keeps this descriptor out of the program; the duplicates made on 1 and 2 stay
    // open there.
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || argv.empty()) {
        if (fd >= 0) {
            ::close(fd);
        }
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fd, STDERR_FILENO);
    // Mutable copies, because ArgumentPointers hands out pointers into the strings; they have to
    // live until the spawn returns.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = environment;
    // Taken before the spawn, so the elapsed time includes creating the process.
    start_ = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int failed =
        ::posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr,
                      ArgumentPointers(arguments).data(), ArgumentPointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    if (failed == 0) {
        pid_ = pid;
        pidFd_ = PidFd(pid);
    }
}

ChildProcess::~ChildProcess() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        Reap(false);
    }
    if (pidFd_ >= 0) {
        ::close(pidFd_);
    }
}

ChildExit ChildProcess::Wait(std::chrono::milliseconds timeout) {
    if (!running()) {
        return {};
    }
    bool ended = true;
    if (pidFd_ >= 0) {
        // A pidfd turns readable when the process ends, and polling it does not reap, so the
        // status is still there for wait4.
        pollfd watched{pidFd_, POLLIN, 0};
        int ready = 0;
        do {
            ready = ::poll(&watched, 1, static_cast<int>(timeout.count()));
        } while (ready < 0 && errno == EINTR);
        // Zero means the timeout passed; the kill lets the wait4 in Reap return.
        if (ready == 0) {
            ended = false;
            ::kill(pid_, SIGKILL);
        }
    }
    return Reap(ended);
}

ChildExit ChildProcess::Stop(std::chrono::milliseconds timeout) {
    if (running()) {
        ::kill(pid_, SIGTERM);
    }
    return Wait(timeout);
}

ChildExit ChildProcess::Reap(bool ended) {
    ChildExit result;
    int status = 0;
    rusage usage{};
    pid_t got = -1;
    do {
        got = ::wait4(pid_, &status, 0, &usage);
    } while (got < 0 && errno == EINTR);
    result.elapsed = std::chrono::steady_clock::now() - start_;
    reaped_ = true;
    if (got != pid_) {
        return result;
    }
    result.ended = ended;
    result.maxRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // The shell's convention: SIGKILL (9) gives 137, SIGTERM (15) gives 143.
        result.exitCode = 128 + WTERMSIG(status);
    }
    return result;
}

std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& prefixes,
                                            const std::vector<std::string>& additions) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        bool dropped = false;
        for (const std::string& prefix : prefixes) {
            // The prefix is matched against the whole "NAME=value" entry, so "LC_ALL=" drops one
            // variable and "QT_" a whole family.
            dropped = dropped || text.starts_with(prefix);
        }
        if (!dropped) {
            result.emplace_back(text);
        }
    }
    // Added after the filtering, so an addition stays even when a prefix matches it.
    result.insert(result.end(), additions.begin(), additions.end());
    return result;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tessarin::bench
