/*
 * Tries to bind the device library from folders that must fail in three different ways, then uses
 * the bound table through the virtual keyboard fixture. The order of the tests matters, because a
 * successful binding lasts for the whole process.
 */
#include "device/binding/device_library_binding.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "device/binding/pellix_api.h"
#include "device/transport/kbdsim_keyboard_test.h"
#include "device/transport/request_layer.h"
#include "support/scoped_app_paths.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

// The failures come first: once a library is bound it stays for the process.
TEST(DeviceLibraryBinding, MissingLibrary) {
    TempFolder empty;
    EXPECT_EQ(BindDeviceLibrary(empty.path()), BindResult::LibraryMissing);
    EXPECT_EQ(BindDeviceLibrary(empty / "no such folder"), BindResult::LibraryMissing);
    // A failed bind must leave the shared table's pointers null.
    EXPECT_EQ(DeviceApi().init, nullptr);
}

TEST(DeviceLibraryBinding, MissingEntryPoint) {
    EXPECT_EQ(BindDeviceLibrary(TESSARIN_MISSING_ENTRY_FOLDER), BindResult::EntryPointMissing);
    EXPECT_EQ(DeviceApi().init, nullptr);
}

TEST(DeviceLibraryBinding, InitThatFails) {
    ::setenv("TESSARIN_DEVICE", "no-such-backend", 1);
    // The library is found and complete this time; only its init fails, because the environment
    // names a backend that does not exist.
    EXPECT_EQ(BindDeviceLibrary(BinFolder()), BindResult::InitFailed);
    ::unsetenv("TESSARIN_DEVICE");
    EXPECT_EQ(DeviceApi().init, nullptr);
}

using DeviceLibraryBound = KbdsimKeyboardTest;

TEST_F(DeviceLibraryBound, AllTwelveEntryPointsAreBound) {
    EXPECT_TRUE(IsComplete(DeviceApi()));
    EXPECT_EQ(GetDeviceCount(), 1);
}

}  // namespace
}  // namespace tessarin::testing
