/*
 * Checks the named lock that lets one process at a time count as the first instance. Other holders
 * are probe processes that take the lock, print its state and then wait, so reading their first
 * line makes sure the attempt is over before the test goes on.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "instance_test_support.h"
#include "platform/instance/single_instance.h"
#include "support/child_process.h"

namespace tessarin::testing {
namespace {

using State = InstanceLock::State;

TEST(InstanceLockTest, IsHeldByOneProcessUntilItDiesEvenByKill) {
    ScopedRuntimeFolder runtime;
    ChildProcess holder(TESSARIN_INSTANCE_PROBE, {"lock", "app"});
    ASSERT_EQ(holder.ReadLine(), "Created");

    EXPECT_EQ(InstanceLock("app").state(), State::AlreadyHeld);
    ChildProcess second(TESSARIN_INSTANCE_PROBE, {"lock", "app"});
    EXPECT_EQ(second.ReadLine(), "AlreadyHeld");
    EXPECT_EQ(InstanceLock("other").state(), State::Created) << "names are separate locks";

    // A process ended by a signal reports 128 plus its number, here 128 + 9 = 137. SIGKILL leaves
    // no time for a destructor, so the lock must be freed by the system.
    EXPECT_EQ(holder.Stop(SIGKILL), 128 + SIGKILL);
    InstanceLock after("app");
    EXPECT_EQ(after.state(), State::Created);

    struct stat info {};
    ASSERT_EQ(::lstat((runtime.instanceFolder() / "app.lock").c_str(), &info), 0);
    // The lock file remains after its first holder has died and is private to its owner.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(InstanceLockTest, IsReleasedWhenDestroyed) {
    ScopedRuntimeFolder runtime;
    {
        InstanceLock first("app");
        ASSERT_EQ(first.state(), State::Created);
        ChildProcess other(TESSARIN_INSTANCE_PROBE, {"lock", "app"});
        EXPECT_EQ(other.ReadLine(), "AlreadyHeld");
    }
    ChildProcess later(TESSARIN_INSTANCE_PROBE, {"lock", "app"});
    EXPECT_EQ(later.ReadLine(), "Created");
}

TEST(InstanceLockTest, RefusesNamesThatLeaveTheFolderAndLinksPlantedInIt) {
    ScopedRuntimeFolder runtime;
    EXPECT_EQ(InstanceLock("").state(), State::Unavailable);
    EXPECT_EQ(InstanceLock("../escape").state(), State::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(runtime.path() / "escape.lock"));

    // The call also creates the folder, which the link below needs to exist.
    ASSERT_FALSE(InstanceFolder().empty());
    WriteText(runtime.path() / "target", "keep");
    std::filesystem::create_symlink(runtime.path() / "target",
                                    runtime.instanceFolder() / "linked.lock");
    EXPECT_EQ(InstanceLock("linked").state(), State::Unavailable);
    // Still the four bytes of "keep": opening the lock neither emptied nor wrote the file behind
    // the link.
    EXPECT_EQ(ReadBytes(runtime.path() / "target").size(), 4u);
}

}  // namespace
}  // namespace tessarin::testing
