/*
 * Starts programs with fork and execve and reads their output through pipes, with a 20 s limit on
 * each wait. RunProgram goes through Spawn, Drain and WaitForExit in one call. ChildProcess keeps
 * the process id and the pipe between calls, so lines can be read while the program runs. Waiting
 * is done by short polls against a steady clock, which changes to the system time do not affect.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace tessarin::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kSafeguard{20};

// pid stays -1 when nothing was started. After a failed fork the read ends are still open and
// belong to the caller.
struct Spawned {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// Starts the program with its standard output (and, when asked, error) on pipes.
Spawned Spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              bool captureErr) {
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    // Close-on-exec keeps the pipe ends out of the started program. The copies dup2 makes on the
    // standard descriptors lack that flag and survive.
    if (::pipe2(outPipe, O_CLOEXEC) != 0) {
        return {};
    }
    if (captureErr && ::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return {};
    }
    std::string path = program.string();
    // argv points into path and copies, so both must stay unchanged until execve. Everything is
    // allocated before the fork, leaving only system calls for the child.
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv{path.data()};
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Spawned spawned;
    const pid_t parent = ::getpid();
    spawned.pid = ::fork();
    if (spawned.pid == 0) {
        // A test program that dies (a sanitizer's abort) takes its children with it, so none
        // keeps the test runner's output open.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after prctl. A changed parent id shows
        // that it died earlier.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(outPipe[1], STDOUT_FILENO);
        if (captureErr) {
            ::dup2(errPipe[1], STDERR_FILENO);
        }
        ::execve(path.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    ::close(outPipe[1]);
    // The parent has to close its write end, or reading would never meet the end of the output. An
    // execve that fails still yields a valid pid, and the child then exits with 127.
    spawned.out = outPipe[0];
    if (captureErr) {
        ::close(errPipe[1]);
        spawned.err = errPipe[0];
    }
    return spawned;
}

// Reaps the child and turns its status into one number: its own exit code, or 128 + signal, so a
// child killed at the deadline gives 128 + 9 = 137. Returns -1 when waitpid fails, for instance
// because the child was already reaped.
int WaitForExit(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return -1;
        }
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        ::usleep(2000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads what the descriptors carry until both are closed or the deadline passes.
void Drain(int out, int err, std::string& outText, std::string& errText,
           Clock::time_point deadline) {
    // Both pipes are read in turn, since a child blocked on one full pipe would never finish the
    // other. poll skips negative descriptors, so -1 marks a closed or uncaptured one.
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[2] = {&outText, &errText};
    char buffer[4096];
    while ((fds[0].fd >= 0 || fds[1].fd >= 0) && Clock::now() < deadline) {
        if (::poll(fds, 2, 100) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN: a hangup without data makes read return
            // 0, which closes that pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
            } else {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    for (pollfd& fd : fds) {
        if (fd.fd >= 0) {
            ::close(fd.fd);
        }
    }
}

}  // namespace

ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments) {
    const Spawned spawned = Spawn(program, arguments, true);
    ProgramRun run;
    if (spawned.pid < 0) {
        if (spawned.out >= 0) {
            ::close(spawned.out);
            ::close(spawned.err);
        }
        return run;
    }
    // Reading and waiting share one deadline, so the whole run is bounded by about 20 s, not twice
    // that.
    const Clock::time_point deadline = Clock::now() + kSafeguard;
    Drain(spawned.out, spawned.err, run.out, run.err, deadline);
    run.exitCode = WaitForExit(spawned.pid, deadline);
    return run;
}

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments) {
    const Spawned spawned = Spawn(program, arguments, false);
    pid_ = spawned.pid;
    out_ = spawned.out;
}

ChildProcess::~ChildProcess() {
    Stop();
    if (out_ >= 0) {
        ::close(out_);
    }
}

std::string ChildProcess::ReadLine() {
    const Clock::time_point deadline = Clock::now() + kSafeguard;
    pollfd watched{out_, POLLIN, 0};
    // An earlier read may have brought several lines, so the buffer is searched before waiting for
    // more.
    std::size_t end = buffered_.find('\n');
    while (end == std::string::npos && out_ >= 0 && Clock::now() < deadline) {
        if (::poll(&watched, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        buffered_.append(buffer, static_cast<std::size_t>(n));
        end = buffered_.find('\n');
    }
    // An unfinished last line stays in buffered_ and is not returned.
    if (end == std::string::npos) {
        return {};
    }
    std::string line = buffered_.substr(0, end);
    buffered_.erase(0, end + 1);
    return line;
}

int ChildProcess::Stop(int signal) {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, signal);
    const int code = WaitForExit(pid_, Clock::now() + kSafeguard);
    // Forgetting the pid makes a second Stop, such as the destructor's, return -1 without
    // signalling a process id that may have been reused.
    pid_ = -1;
    return code;
}

}  // namespace tessarin::testing
