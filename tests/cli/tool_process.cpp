/*
 * Runs the command-line tool as a child process, feeds its standard input and gathers its two
 * outputs and its exit code. RunTessarinctl makes three pipes, has the child's standard streams
 * joined to them at spawn, and closes its own copies of the child's ends. Exchange then takes over
 * the three remaining ends and closes each when it is finished. The process is waited for only
 * after both outputs have reached their end, so a tool that still has output to write is not left
 * stuck.
 */
#include "tool_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace tessarin::testing {
namespace {

// Two plain descriptors without a destructor: the code that uses a pipe closes each end by hand.
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        // Close-on-exec keeps the original descriptors out of the child. The copies that dup2
        // makes do not carry the flag, so the child gets its standard streams and no spare write
        // end that would hide the end of its own input.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
        read = fds[0];
        write = fds[1];
    }
};

// Copies the inherited variables except those replaced or unwanted, then appends the test's own.
// The prefix "LANG" also drops LANGUAGE, while "HOME=" includes the equals sign so that a longer
// name starting with HOME is kept.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& folder) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("LC_") && !text.starts_with("LANG") && !text.starts_with("XDG_") &&
            !text.starts_with("HOME=")) {
            env.emplace_back(text);
        }
    }
    env.push_back("LC_ALL=C");
    env.push_back("HOME=" + (folder / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
    env.push_back("XDG_DATA_HOME=" + (folder / "data").string());
    return env;
}

// Feeds the input and collects both outputs at once, so that no pipe can fill up and stall.
void Exchange(int in, int out, int err, const std::string& input, ToolRun& run) {
    std::size_t written = 0;
    if (input.empty()) {
        ::close(in);
        in = -1;
    }
    // poll skips negative descriptors and leaves their revents at 0, so a finished pipe can stay
    // in the array as -1. Input does not keep the loop going: it ends once both outputs are
    // closed.
    while (out >= 0 || err >= 0) {
        pollfd fds[3] = {{in, POLLOUT, 0}, {out, POLLIN, 0}, {err, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("poll failed");
        }
        // Any event counts, not just POLLOUT: when the reader is gone poll reports an error, the
        // write fails and the input is closed without failing the run.
        if (in >= 0 && fds[0].revents != 0) {
            const ssize_t n = ::write(in, input.data() + written, input.size() - written);
            if (n > 0) {
                written += static_cast<std::size_t>(n);
            }
            if (n < 0 || written == input.size()) {
                ::close(in);
                in = -1;
            }
        }
        int* fdsOut[2] = {&out, &err};
        std::string* texts[2] = {&run.out, &run.err};
        for (int i = 0; i < 2; ++i) {
            // Index 0 is the input, so output i has its events at i + 1. A hang-up without data
            // also leads to the read, which then returns 0 and closes the pipe.
            if (*fdsOut[i] < 0 || fds[i + 1].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t n = ::read(*fdsOut[i], buffer, sizeof buffer);
            if (n > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(*fdsOut[i]);
                *fdsOut[i] = -1;
            }
        }
    }
    // The tool can close both outputs without having taken all its input.
    if (in >= 0) {
        ::close(in);
    }
}

}  // namespace

ToolRun RunTessarinctl(const std::filesystem::path& folder, const std::vector<std::string>& args,
                       const std::string& input) {
    // A tool that ends before reading all its input must not end the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
    // Changes the folder in the child only, so relative file names in the arguments resolve there
    // while the test process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    // The pointers in argv point into these strings, so argvText must stay unchanged until the
    // spawn is done. The same holds for envText and envp.
    std::vector<std::string> argvText = {TESSARINCTL_PATH};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText = ChildEnvironment(folder);
    std::vector<char*> envp;
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, TESSARINCTL_PATH, &actions, nullptr, argv.data(), envp.data());
    // The child's ends must be closed here before Exchange runs. While this process held out.write
    // open, reading out.read would never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(in.read);
    ::close(out.write);
    ::close(err.write);
    if (spawned != 0) {
        ::close(in.write);
        ::close(out.read);
        ::close(err.read);
        // posix_spawn returns the error number instead of setting errno.
        throw std::runtime_error(std::string("cannot start tessarinctl: ") +
                                 std::strerror(spawned));
    }
    ToolRun run;
    Exchange(in.write, out.read, err.read, input, run);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A final line break adds no empty line: "a\nb\n" gives two lines, "a\n\n" gives "a" and an empty
// one, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace tessarin::testing
