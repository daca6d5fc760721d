/*
 * Checks the search for a running process by the file name of its executable. The tests copy the
 * probe program under names that carry the test's process id, start the copies as child processes
 * and compare the result with their ids. A child's first output line shows that it is running, so
 * it is read before the search; where no process matches, the expected result is 0.
 */
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "instance_test_support.h"
#include "platform/instance/single_instance.h"
#include "support/child_process.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Start times count in clock ticks; this makes sure the next process starts in a later one.
void LetAClockTickPass() {
    // Three ticks' worth of milliseconds: with 100 ticks per second, 3000 / 100 = 30 ms, and a
    // tick lasts 10 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000 / ::sysconf(_SC_CLK_TCK)));
}

class FindRunningInstanceTest : public ::testing::Test {
  protected:
    TempFolder folder_;
};

TEST_F(FindRunningInstanceTest, FindsTheOldestOfOneNameIgnoringCase) {
    const std::string name = UniqueName("TessProbe");
    const fs::path program = CopyProbe(folder_.path(), name);
    ChildProcess first(program, {"wait"});
    ASSERT_EQ(first.ReadLine(), "ready");
    LetAClockTickPass();
    ChildProcess second(program, {"wait"});
    ASSERT_EQ(second.ReadLine(), "ready");

    EXPECT_EQ(FindRunningInstance(name), first.pid());
    EXPECT_EQ(FindRunningInstance(Lower(name)), first.pid());
    // With the older process gone the younger one has to be found, which shows that the earlier
    // answers came from the start order and not from a missed second process.
    first.Stop();
    EXPECT_EQ(FindRunningInstance(name), second.pid());
    second.Stop();
    EXPECT_EQ(FindRunningInstance(name), 0);
}

TEST_F(FindRunningInstanceTest, CountsTheCallingProcessAmongTheCandidates) {
    const std::string name = UniqueName("TessSelf");
    // The probe searches for its own name in lower case, so the id it prints must be that of the
    // process doing the search.
    ChildProcess self(CopyProbe(folder_.path(), name), {"find", Lower(name)});
    EXPECT_EQ(self.ReadLine(), std::to_string(self.pid()));
}

TEST_F(FindRunningInstanceTest, GoesByTheFileNameOfTheExecutable) {
    const std::string name = UniqueName("TessProbe");
    const std::string renamed = UniqueName("TessRenamed");
    ChildProcess copy(CopyProbe(folder_.path(), renamed), {"wait"});
    ASSERT_EQ(copy.ReadLine(), "ready");
    EXPECT_EQ(FindRunningInstance(name), 0);
    EXPECT_EQ(FindRunningInstance(renamed), copy.pid());
    // The first eight characters are "TessRena", the start of a running name but not the whole of
    // it.
    EXPECT_EQ(FindRunningInstance(renamed.substr(0, 8)), 0) << "no prefix match";
    EXPECT_EQ(FindRunningInstance(""), 0);

    // An executable replaced or removed while it runs keeps being found.
    fs::remove(folder_.path() / renamed);
    // Linux appends " (deleted)" to the target of /proc/PID/exe once the file is gone, so a plain
    // comparison of file names would no longer match here.
    EXPECT_EQ(FindRunningInstance(renamed), copy.pid());
}

TEST_F(FindRunningInstanceTest, IgnoresProcessesOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to start a process as another user";
    }
    const std::string name = UniqueName("TessForeign");
    // The child gives up root before it runs the copy, so the other user must be able to pass
    // through this folder.
    fs::permissions(folder_.path(), fs::perms(0755));
    const fs::path program = CopyProbe(folder_.path(), name);
    const pid_t foreign = ::fork();
    ASSERT_GE(foreign, 0);
    if (foreign == 0) {
        // The group has to change first: after setuid the process no longer has the right to
        // change it.
        if (::setgid(kOtherUid) == 0 && ::setuid(kOtherUid) == 0) {
            ::execl(program.c_str(), program.c_str(), "wait", nullptr);
        }
        ::_exit(127);
    }
    // Wait until the child runs the copy (safeguard 20 s), then look for it.
    std::error_code error;
    // Between fork and exec the link still names the test program. A search in that time would
    // return 0 merely because no process has the name yet.
    for (int attempt = 0; attempt < 2000; ++attempt) {
        if (fs::read_symlink("/proc/" + std::to_string(foreign) + "/exe", error).filename() ==
            name) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Confirms that the process was there under the right name, so the 0 expected below can only
    // come from its user.
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(foreign) + "/exe", error).filename(),
              name);
    EXPECT_EQ(FindRunningInstance(name), 0);
    ::kill(foreign, SIGKILL);
    ::waitpid(foreign, nullptr, 0);
}

}  // namespace
}  // namespace tessarin::testing
