/*
 * Starts a small shell script through StartDetached and checks what the script reports about its
 * own surroundings. The script writes its folder, streams, descriptor state and arguments to a
 * file, which WaitForFile polls for and LinesOf reads back. OwnChildren looks from the other side
 * and searches /proc for children left to this process. Together they check that the program gets
 * what it was given, that the caller keeps its folder and its own child, and that a failed start
 * shows in the return value.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/process/start_detached.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;

// Writes its working folder, its standard streams, whether descriptor 123 reached it, and its
// arguments one per line into the file named by its first argument (renamed into place whole).
constexpr const char* kReporter = R"(#!/bin/sh
out="$1"
streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)
{
    pwd
    echo "$streams"
    if [ -e /proc/$$/fd/123 ]; then echo "fd 123 inherited"; else echo "fd 123 closed"; fi
    for argument in "$@"; do printf '%s\n' "$argument"; done
} > "$out.part"
mv "$out.part" "$out"
)";

// An empty argument was written as an empty line and stays one here, so the lines still match the
// arguments. A file that cannot be opened gives an empty list.
std::vector<std::string> LinesOf(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Waits for the file (safeguard 20 s); the started program runs on its own.
bool WaitForFile(const fs::path& path) {
    // Seeing the name is enough: the script renames the finished file into place, so a
    // half-written report is not read.
    for (int attempt = 0; attempt < 2000 && !fs::exists(path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(path);
}

// The processes whose parent is this one, with their state letter.
std::vector<std::string> OwnChildren() {
    std::vector<std::string> children;
    const std::string self = std::to_string(::getpid());
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::ifstream status(entry.path() / "status");
        std::string line;
        std::string state;
        // The kernel writes State before PPid, so the state is known when the parent matches. A
        // child that has ended but was not waited for still appears, with the state Z. Entries
        // without a status file give no lines and drop out.
        while (std::getline(status, line)) {
            if (line.starts_with("State:")) {
                state = line.substr(6);
            } else if (line == "PPid:\t" + self) {
                children.push_back(entry.path().filename().string() + state);
            }
        }
    }
    return children;
}

class StartDetachedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reporter_ = folder_ / "reporter";
        // The temporary stream closes the file at the end of the statement; the kernel can refuse
        // to run a file that is still open for writing.
        std::ofstream(reporter_) << kReporter;
        fs::permissions(reporter_, fs::perms(0755));
        fs::create_directory(folder_ / "work dir");
    }

    TempFolder folder_;
    fs::path reporter_;
};

TEST_F(StartDetachedTest, PassesArgumentsUnchangedWithoutAShell) {
    const fs::path out = folder_ / "out.txt";
    const std::vector<std::string> arguments = {
        out.string(), "two words", "$HOME", "`id`", "a;b|c&&d", "'quoted\"", "*", "", "-x"};
    ASSERT_TRUE(StartDetached(reporter_, arguments, folder_ / "work dir"));
    ASSERT_TRUE(WaitForFile(out));

    // The script prints five lines of its own first; the output path follows because "$@" includes
    // "$1".
    std::vector<std::string> expected = {(folder_ / "work dir").string(), "/dev/null", "/dev/null",
                                         "/dev/null", "fd 123 closed"};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(LinesOf(out), expected);
}

TEST_F(StartDetachedTest, KeepsTheCallersDescriptorsAndFolder) {
    const int kept = ::open(reporter_.c_str(), O_RDONLY);  // inheritable on purpose
    // dup2 gives a descriptor without the close-on-exec flag, so a plain exec would pass 123 on to
    // the script.
    ASSERT_EQ(::dup2(kept, 123), 123);
    ::close(kept);
    const fs::path out = folder_ / "out.txt";
    const fs::path before = fs::current_path();

    ASSERT_TRUE(StartDetached(reporter_, {out.string()}));
    ASSERT_TRUE(WaitForFile(out));
    ::close(123);

    const std::vector<std::string> lines = LinesOf(out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], before.string()) << "no folder given: the caller's";
    EXPECT_EQ(lines[4], "fd 123 closed");
    EXPECT_EQ(fs::current_path(), before);
}

TEST_F(StartDetachedTest, LeavesNoChildBehindAndDoesNotReapTheCallersOwn) {
    const pid_t own = ::fork();
    ASSERT_GE(own, 0);
    // _exit skips the exit handlers and the buffered output that fork copied from the test
    // process.
    if (own == 0) {
        ::_exit(42);
    }
    const fs::path out = folder_ / "out.txt";
    ASSERT_TRUE(StartDetached(reporter_, {out.string()}));
    ASSERT_TRUE(WaitForFile(out));

    // Had StartDetached waited for just any child, it could have taken this one's status, and
    // waitpid would then fail.
    int status = 0;
    ASSERT_EQ(::waitpid(own, &status, 0), own) << "the caller's own child is still its to wait";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42);
    EXPECT_EQ(OwnChildren(), std::vector<std::string>{});
}

TEST_F(StartDetachedTest, RefusesWhatCannotBeStarted) {
    const fs::path plain = folder_ / "plain";
    std::ofstream(plain) << "#!/bin/sh\n";
    fs::permissions(plain, fs::perms(0644));
    struct Case {
        const char* what;
        fs::path program;
        fs::path folder;
        std::vector<std::string> arguments;
    };
    // The relative path names the existing script, so it is the form of the path that is refused.
    // The argument with a NUL needs its explicit length of 3, since a C string would end after the
    // "a".
    const Case cases[] = {
        {"missing program", folder_ / "missing", {}, {}},
        {"relative path", fs::relative(reporter_, fs::current_path()), {}, {}},
        {"bare name", "sh", {}, {}},
        {"not executable", plain, {}, {}},
        {"a folder", folder_.path(), {}, {}},
        {"missing working folder", reporter_, folder_ / "nowhere", {}},
        {"argument with a NUL", reporter_, {}, {std::string("a\0b", 3)}},
    };
    for (const Case& bad : cases) {
        EXPECT_FALSE(StartDetached(bad.program, bad.arguments, bad.folder)) << bad.what;
    }
    // A failed start must leave no zombie behind either.
    EXPECT_EQ(OwnChildren(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tessarin::testing
