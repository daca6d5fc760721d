/*
 * Runs the simulator's executable as a child process, either once to collect its output and exit
 * code or as a server that lives as long as its SimProcess. Spawn starts the program with pipes,
 * Drain or the constructor reads from them, and WaitForExit reaps the child. Each wait is bounded
 * by a deadline, so a hanging program is killed instead of blocking the tests.
 */
#include "kbdsim/sim_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>

extern char** environ;

namespace tessarin::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds kSafeguard{20};

// A pid of -1 means that nothing was started. The descriptors are the read ends of the pipes, and
// closing them is up to the caller.
struct Spawned {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

// Starts the program with its standard output (and, when asked, error) on pipes.
Spawned Spawn(const std::vector<std::string>& arguments, bool captureErr) {
    int outPipe[2];
    int errPipe[2] = {-1, -1};
    // O_CLOEXEC keeps the pipe ends themselves out of the child. The copies made by dup2 do not
    // carry the flag, so its standard output and error stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || (captureErr && ::pipe2(errPipe, O_CLOEXEC) != 0)) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    if (captureErr) {
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    }
    std::string program = KbdsimExecutable();
    std::vector<char*> argv{program.data()};
    // posix_spawn wants pointers to non-const characters, so the arguments are copied. The copies
    // and the program string must outlive the call, as argv only points into them.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    Spawned spawned;
    if (::posix_spawn(&spawned.pid, program.c_str(), &actions, nullptr, argv.data(), environ) !=
        0) {
        spawned.pid = -1;
    }
    // The parent's write ends are closed next; while one stayed open, reading would never reach
    // the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    spawned.out = outPipe[0];
    if (captureErr) {
        ::close(errPipe[1]);
        spawned.err = errPipe[0];
    }
    return spawned;
}

// Polls every 2 ms, since waitpid has no timeout of its own. Returns the exit code, or 128 plus
// the signal number: a child killed at the deadline gives 128 + 9 = 137.
int WaitForExit(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (done < 0) {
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
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string* texts[2] = {&outText, &errText};
    char buffer[4096];
    while ((fds[0].fd >= 0 || fds[1].fd >= 0) && Clock::now() < deadline) {
        // poll skips negative descriptors, so a closed pipe needs no special case. The 100 ms
        // limit lets the loop check the deadline even when nothing arrives.
        if (::poll(fds, 2, 100) <= 0) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // A hang-up also sets revents, and the read that follows returns what is left in the
            // pipe or 0 at its end.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
            } else {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
    // Closes what is still open when the deadline ended the loop.
    for (pollfd& fd : fds) {
        if (fd.fd >= 0) {
            ::close(fd.fd);
        }
    }
}

}  // namespace

std::string KbdsimExecutable() {
    return TESSARIN_KBDSIM_EXECUTABLE;
}

ProgramRun RunKbdsim(const std::vector<std::string>& arguments) {
    Spawned spawned = Spawn(arguments, true);
    ProgramRun run;
    if (spawned.pid < 0) {
        return run;
    }
    const Clock::time_point deadline = Clock::now() + kSafeguard;
    // The output is read before waiting, because a child blocked on a full pipe would never exit.
    // Both steps share one deadline of 20 s.
    Drain(spawned.out, spawned.err, run.out, run.err, deadline);
    run.exitCode = WaitForExit(spawned.pid, deadline);
    return run;
}

ProgramRun RunCtl(const std::filesystem::path& socket, const std::string& command) {
    std::vector<std::string> arguments{"ctl", "--socket", socket.string()};
    std::istringstream words(command);
    // Splits at white space, so "fault drop 1" becomes three arguments; quotes have no special
    // meaning.
    for (std::string word; words >> word;) {
        arguments.push_back(word);
    }
    return RunKbdsim(arguments);
}

SimProcess::SimProcess(std::filesystem::path socket, std::vector<std::string> extra)
    : socket_(std::move(socket)) {
    std::vector<std::string> arguments{"serve", "--socket", socket_.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    Spawned spawned = Spawn(arguments, false);
    pid_ = spawned.pid;
    if (pid_ < 0) {
        return;
    }
    std::string line;
    const Clock::time_point deadline = Clock::now() + kSafeguard;
    pollfd watched{spawned.out, POLLIN, 0};
    // The line may arrive in pieces, so they are gathered until the newline. The end of the
    // output, for instance when the server exits early, stops the loop as well.
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
        if (::poll(&watched, 1, 100) <= 0) {
            continue;
        }
        char buffer[256];
        ssize_t n = ::read(spawned.out, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(spawned.out);
    // Compares all that was read, so a different socket path or any extra output leaves the
    // process not ready.
    ready_ = line == "listening on " + socket_.string() + "\n";
}

SimProcess::~SimProcess() {
    Stop();
}

int SimProcess::Stop() {
    if (pid_ < 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    int code = WaitForExit(pid_, Clock::now() + kSafeguard);
    // Once reaped, the pid may be given to another process. Forgetting it makes a second Stop,
    // including the destructor's, return -1 without sending a signal.
    pid_ = -1;
    ready_ = false;
    return code;
}

}  // namespace tessarin::testing
