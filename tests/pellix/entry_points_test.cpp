/*
 * Calls the library through the function pointers of LoadedLibrary and checks the result codes of
 * its twelve entry points. The library's state is process-wide, so the fixture ends it and clears
 * TESSARIN_DEVICE after each test. Most tests start it on a simulator socket that does not exist,
 * which gives a running library with no keyboard. The last test starts the hidraw backend instead
 * and watches loaded libraries and threads through /proc.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "loaded_library.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

// Gives the calls a callback that is not null, so a refusal cannot come from a missing one.
int Ignore(RequestEvent*) {
    return 1;
}

// Matches any part of a line in the process's memory map, so "libudev.so" also finds a path ending
// in "libudev.so.1".
bool Mapped(std::string_view library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find(library) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// /proc/self/task holds one directory per thread of this process, so counting the entries counts
// the threads.
std::size_t ThreadCount() {
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

class EntryPoints : public ::testing::Test {
  protected:
    void TearDown() override {
        // Runs even when a test never called init or has already called end;
        // NothingWorksBeforeInit checks that end still returns 1 then.
        pellix_.end();
        ::unsetenv("TESSARIN_DEVICE");
    }
    // Starts the library on a simulator that is not there: running, no keyboard.
    void StartWithoutKeyboard() {
        ::setenv("TESSARIN_DEVICE", ("sim:" + (temp_ / "absent.sock").string()).c_str(), 1);
        // A failed ASSERT here returns only from this helper; the test that called it goes on.
        ASSERT_EQ(pellix_.init(0), 1);
    }

    const LoadedLibrary& pellix_ = LoadedLibrary::Get();
    TempFolder temp_;
    // The first byte is 4 and the other 63 are zero.
    std::uint8_t report_[64] = {4};
    std::uint32_t cell_ = 0;
};

TEST_F(EntryPoints, AllTwelveAreExported) {
    EXPECT_TRUE(pellix_.complete()) << PELLIX_LIBRARY_PATH;
}

// The library is running and the selector is the one for control, so the refusals cannot be put
// down to a missing init.
TEST_F(EntryPoints, TheFiveUnusedOnesRefuse) {
    ASSERT_TRUE(pellix_.complete());
    StartWithoutKeyboard();
    DeviceSelector control = ControlSelector();
    std::uint8_t buffer[64] = {};
    EXPECT_EQ(pellix_.debug(1), PELLIX_ERROR_UNSUPPORTED);
    EXPECT_EQ(pellix_.deleteRequestFromHandle(&cell_), PELLIX_ERROR_UNSUPPORTED);
    EXPECT_EQ(pellix_.requestWrite(&control, Ignore, 1, report_, 64, 0, &cell_),
              PELLIX_ERROR_UNSUPPORTED);
    EXPECT_EQ(pellix_.requestStatusGet(&control, Ignore, 1, buffer, 64, 0, &cell_),
              PELLIX_ERROR_UNSUPPORTED);
    EXPECT_EQ(pellix_.requestStatusSetFeature(&control, Ignore, 1, report_, 2, 0, &cell_),
              PELLIX_ERROR_UNSUPPORTED);
}

TEST_F(EntryPoints, NothingWorksBeforeInit) {
    ASSERT_TRUE(pellix_.complete());
    DeviceSelector control = ControlSelector();
    EXPECT_EQ(pellix_.requestGetDeviceCount(&control, nullptr, 0, 0, nullptr),
              PELLIX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(pellix_.requestAsyncRead(&control, Ignore, 1, 0, &cell_),
              PELLIX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(pellix_.requestWriteOne(&control, nullptr, 0, report_, 64, 0, nullptr),
              PELLIX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(pellix_.deleteRequestFromUnitId(1), PELLIX_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(pellix_.end(), 1);
}

// A second init while running returns 1 and needs no second end. TESSARIN_DEVICE still names the
// simulator when init(1) is tried, so that refusal comes from the argument and not from the
// environment.
TEST_F(EntryPoints, InitRefusesWhatItCannotServe) {
    ASSERT_TRUE(pellix_.complete());
    StartWithoutKeyboard();
    EXPECT_EQ(pellix_.init(0), 1);  // already running
    pellix_.end();
    EXPECT_EQ(pellix_.init(1), PELLIX_ERROR_INVALID_ARGUMENT);
    // An unknown word, a simulator without a path, the wrong case, and hidraw with a suffix. Each
    // init fails, so no end is needed between rounds.
    for (const char* value : {"usb", "sim:", "SIM", "hidraw:x"}) {
        ::setenv("TESSARIN_DEVICE", value, 1);
        EXPECT_EQ(pellix_.init(0), PELLIX_ERROR_ENVIRONMENT) << value;
    }
}

TEST_F(EntryPoints, BadArgumentsAreRefused) {
    ASSERT_TRUE(pellix_.complete());
    StartWithoutKeyboard();
    DeviceSelector control = ControlSelector();
    // Each variant changes one field of the control selector. Counting with either gives 0, while
    // starting a read with either is an invalid argument.
    DeviceSelector anyCollection = control;
    anyCollection.matchMask = PELLIX_MATCH_VENDOR | PELLIX_MATCH_PRODUCT;
    DeviceSelector otherVendor = control;
    otherVendor.vendorId = 0x046D;
    // One byte over the limit, to test the boundary itself.
    std::uint8_t large[PELLIX_MAX_REPORT_BYTES + 1] = {4};

    EXPECT_EQ(pellix_.requestGetDeviceCount(nullptr, nullptr, 0, 0, nullptr),
              PELLIX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(pellix_.requestGetDeviceCount(&anyCollection, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(pellix_.requestGetDeviceCount(&otherVendor, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(pellix_.requestAsyncRead(&anyCollection, Ignore, 1, 0, &cell_),
              PELLIX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(pellix_.requestAsyncRead(&otherVendor, Ignore, 1, 0, &cell_),
              PELLIX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(pellix_.requestAsyncRead(&control, nullptr, 1, 0, &cell_),
              PELLIX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(pellix_.requestWriteOne(&control, nullptr, 0, report_, 0, 0, nullptr),
              PELLIX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(pellix_.requestWriteOne(&control, nullptr, 0, nullptr, 64, 0, nullptr),
              PELLIX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(pellix_.requestWriteOne(&control, nullptr, 0, large, sizeof large, 0, nullptr),
              PELLIX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(pellix_.requestStatusWrite(&control, Ignore, 1, nullptr, 2, 0, &cell_),
              PELLIX_ERROR_INVALID_ARGUMENT);
    // A well-formed write without a keyboard: nothing to act on.
    EXPECT_EQ(pellix_.requestWriteOne(&control, nullptr, 0, report_, 64, 0, nullptr), 0);
}

// libudev is loaded by the hidraw backend when it starts, never for the virtual keyboard.
TEST_F(EntryPoints, TheVirtualKeyboardNeedsNoUdev) {
    // Looks at the whole process, so it holds only while nothing earlier in the run has left
    // libudev mapped.
    ASSERT_TRUE(pellix_.complete());
    StartWithoutKeyboard();
    EXPECT_FALSE(Mapped("libudev.so"));
}

TEST_F(EntryPoints, TheHidrawBackendStartsAndStopsOnThisMachine) {
    // Whatever keyboards this machine has: udev is read, the threads start and all end.
    ASSERT_TRUE(pellix_.complete());
    ::setenv("TESSARIN_DEVICE", "hidraw", 1);
    // Taken before init so that the count after end can be compared with it.
    std::size_t before = ThreadCount();
    ASSERT_EQ(pellix_.init(0), 1);
    EXPECT_TRUE(Mapped("libudev.so"));
    EXPECT_GT(ThreadCount(), before);
    DeviceSelector control = ControlSelector();
    EXPECT_GE(pellix_.requestGetDeviceCount(&control, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(pellix_.end(), 1);
    // Equality requires the backend's threads to be gone by the time end returns, not some time
    // later.
    EXPECT_EQ(ThreadCount(), before);
}

}  // namespace
}  // namespace tessarin::testing
