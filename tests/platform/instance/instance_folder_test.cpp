/*
 * Checks where the instance folder is placed, with which permissions it is made, and which
 * existing folders are refused. Most of the work is a table of folders prepared in an unacceptable
 * state; for those, InstanceFolder must return an empty path, and the lock and server built on it
 * must report that they are not available. The runtime folder is set through the environment, so
 * the tests change state of the whole process.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "instance_test_support.h"
#include "platform/instance/single_instance.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;

// lstat describes a symbolic link itself, not its target. If the call fails, the zeroed struct
// gives mode 0, which passes for neither a folder nor mode 0700.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

TEST(InstanceFolderTest, IsMadePrivateInsideTheRuntimeFolder) {
    ScopedRuntimeFolder runtime;
    // With an empty mask nothing is taken away from the requested mode, so 0700 has to come from
    // InstanceFolder itself and not from the user's settings.
    const mode_t previousMask = ::umask(0);
    const fs::path folder = InstanceFolder();
    ::umask(previousMask);

    EXPECT_EQ(folder, runtime.instanceFolder());
    EXPECT_TRUE(S_ISDIR(ModeOf(folder)));
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
    EXPECT_EQ(InstanceFolder(), folder) << "an existing private folder is used again";
}

TEST(InstanceFolderTest, FallsBackToTmpWithoutAnAbsoluteRuntimeFolder) {
    ScopedRuntimeFolder runtime;
    const fs::path expected = "/tmp/tessarin-" + std::to_string(::geteuid());
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(InstanceFolder(), expected);
    ::setenv("XDG_RUNTIME_DIR", "relative/run", 1);
    EXPECT_EQ(InstanceFolder(), expected);
    // The relative value must not be used even in passing: it would have created a folder below
    // the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

struct UnsafeFolder {
    const char* what;
    // Returns void because ASSERT macros, as used in the last case, need a function without a
    // result.
    std::function<void(const fs::path& runtime, const fs::path& folder)> make;
    bool needsRoot = false;
};

TEST(InstanceFolderTest, RefusesAFolderOthersCouldReachOrReplace) {
    const UnsafeFolder cases[] = {
        {"group-readable",
         [](const fs::path&, const fs::path& folder) {
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms(0750));
         }},
        {"writable by others",
         [](const fs::path&, const fs::path& folder) {
             fs::create_directory(folder);
             // 0703 gives others write and search permission but no read permission, so a check
             // for read bits alone would accept it.
             fs::permissions(folder, fs::perms(0703));
         }},
        {"a symbolic link to a private folder",
         [](const fs::path& runtime, const fs::path& folder) {
             fs::create_directory(runtime / "elsewhere");
             // The target itself is private, so only the link can be the reason for the refusal.
             fs::permissions(runtime / "elsewhere", fs::perms(0700));
             fs::create_directory_symlink(runtime / "elsewhere", folder);
         }},
        {"a plain file", [](const fs::path&, const fs::path& folder) { WriteText(folder, "x"); }},
        {"owned by another user",
         [](const fs::path&, const fs::path& folder) {
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms(0700));
             ASSERT_EQ(::chown(folder.c_str(), kOtherUid, kOtherUid), 0);
         },
         true},
    };
    for (const UnsafeFolder& unsafe : cases) {
        if (unsafe.needsRoot && ::geteuid() != 0) {
            continue;
        }
        // A new runtime folder for each case, so that make finds nothing at the path it is about
        // to fill.
        ScopedRuntimeFolder runtime;
        unsafe.make(runtime.path(), runtime.instanceFolder());
        EXPECT_EQ(InstanceFolder(), fs::path()) << unsafe.what;
        EXPECT_EQ(InstanceLock("probe").state(), InstanceLock::State::Unavailable) << unsafe.what;
        EXPECT_FALSE(InstanceServer().IsListening()) << unsafe.what;
    }
}

}  // namespace
}  // namespace tessarin::testing
