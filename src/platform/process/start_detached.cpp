#include "platform/process/start_detached.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace tessarin {
namespace {

// Everything the child needs, made before the fork: after it only async-signal-safe calls run.
struct LaunchPlan {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<char*> argv;
    std::string folder;
    int descriptorLimit = 0;
};

bool HasNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

[[noreturn]] void ReportAndExit(int errorPipe) {
    const int error = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

// Every inherited descriptor above the standard streams closes at exec.
void CloseOnExecAbove2(int descriptorLimit) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    for (int fd = 3; fd < descriptorLimit; ++fd) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

[[noreturn]] void ExecProgram(const LaunchPlan& plan, int errorPipe) {
    sigset_t signals;
    ::sigfillset(&signals);
    ::sigprocmask(SIG_SETMASK, &signals, nullptr);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int number = 1; number < NSIG; ++number) {
        ::sigaction(number, &defaults, nullptr);
    }
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::dup2(null, STDIN_FILENO) < 0 || ::dup2(null, STDOUT_FILENO) < 0 ||
        ::dup2(null, STDERR_FILENO) < 0) {
        ReportAndExit(errorPipe);
    }
    if (null > STDERR_FILENO) {
        ::close(null);
    }
    if (!plan.folder.empty() && ::chdir(plan.folder.c_str()) != 0) {
        ReportAndExit(errorPipe);
    }
    CloseOnExecAbove2(plan.descriptorLimit);
    ::sigemptyset(&signals);
    ::sigprocmask(SIG_SETMASK, &signals, nullptr);
    ::execve(plan.program.c_str(), plan.argv.data(), environ);
    ReportAndExit(errorPipe);
}

int DescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > 1'048'576) {
        return 1'048'576;
    }
    return static_cast<int>(limit.rlim_cur);
}

// The exec error the grandchild reported; 0 when the pipe closed empty, so exec happened.
int ReadLaunchError(int readEnd) {
    int error = 0;
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&error);
    for (;;) {
        const ssize_t n = ::read(readEnd, bytes + got, sizeof error - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
            if (got == sizeof error) {
                return error != 0 ? error : EIO;
            }
        } else if (n == 0) {
            return got == 0 ? 0 : EIO;
        } else if (errno != EINTR) {
            return errno;
        }
    }
}

void WaitForChild(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder) {
    if (!program.is_absolute() || HasNul(program.native()) || HasNul(workingFolder.native())) {
        return false;
    }
    // A program that is not there is not worth two forks; the exec still has the last word.
    if (::access(program.c_str(), X_OK) != 0) {
        return false;
    }
    LaunchPlan plan{.program = program.native(),
                    .arguments = arguments,
                    .argv = {},
                    .folder = workingFolder.native(),
                    .descriptorLimit = DescriptorLimit()};
    plan.argv.push_back(plan.program.data());
    for (std::string& argument : plan.arguments) {
        if (HasNul(argument)) {
            return false;
        }
        plan.argv.push_back(argument.data());
    }
    plan.argv.push_back(nullptr);

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    // The write end must survive the child's redirection of descriptors 0 to 2.
    if (ends[1] <= STDERR_FILENO) {
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        ::close(ends[1]);
        if (moved < 0) {
            ::close(ends[0]);
            return false;
        }
        ends[1] = moved;
    }

    // Two forks: the middle process ends at once, so the program is never our child and the
    // caller's own children and SIGCHLD handling stay untouched.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(ends[0]);
        ::setsid();
        const pid_t launched = ::fork();
        if (launched == 0) {
            ExecProgram(plan, ends[1]);
        }
        if (launched < 0) {
            ReportAndExit(ends[1]);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    if (middle < 0) {
        ::close(ends[0]);
        return false;
    }
    const int error = ReadLaunchError(ends[0]);
    ::close(ends[0]);
    WaitForChild(middle);
    return error == 0;
}

}  // namespace tessarin
