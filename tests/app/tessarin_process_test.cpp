/*
 * Starts the program as real processes and judges them from outside, by exit code, by the trace
 * lines on standard error and by how often the daemon was started. A test first starts the
 * keyboard simulator, plugged or not, because that sets the device the program inherits. It then
 * starts one or more instances of the same executable, which find each other, so a later start can
 * show or end the first. What a second start causes is therefore looked for in the first one's
 * output.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/watched_program.h"
#include "support/scoped_app_paths.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;

// The program in a program folder of its own, under a name no other test or user shares (the
// instance search goes by the executable's name), with a daemon that notes each start; its
// runtime, config and data folders are temporary, and a virtual keyboard serves it.
class TessarinProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = folder_ / "program";
        fs::create_directories(program_);
        executable_ = program_ / ("tessarin-test-" + std::to_string(::getpid()));
        fs::copy_file(BinFolder() / "tessarin", executable_);
        fs::copy_file(BinFolder() / "libpellix.so", program_ / "libpellix.so");
        for (const char* name : {"Lang0409.ini", "Lang0804.ini", "Lang0404.ini"}) {
            fs::copy_file(BinFolder() / name, program_ / name);
        }
        fs::create_directory_symlink(BinFolder() / "Skins", program_ / "Skins");
        // A shell script takes the daemon's place: it adds one line to a file and ends, so the
        // number of lines is the number of starts.
        WriteText(program_ / "oxwatch",
                  "#!/bin/sh\necho started >> \"" + (folder_ / "daemon-starts").string() + "\"\n");
        ::chmod((program_ / "oxwatch").c_str(), 0755);

        for (const char* name : {"run", "config", "data"}) {
            fs::create_directories(folder_ / name);
        }
        // Only the owner keeps access, as is expected of a runtime folder.
        fs::permissions(folder_ / "run", fs::perms::owner_all);
        Set("XDG_RUNTIME_DIR", (folder_ / "run").string());
        Set("XDG_CONFIG_HOME", (folder_ / "config").string());
        Set("XDG_DATA_HOME", (folder_ / "data").string());
        Set("QT_QPA_PLATFORM", "offscreen");
        Set("TESSARIN_TRACE", "1");
        Set("LANG", "C");
        ::unsetenv("TESSARIN_EXIT_WHEN_READY");
    }

    void TearDown() override {
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "TESSARIN_TRACE", "TESSARIN_DEVICE", "TESSARIN_EXIT_WHEN_READY"}) {
            ::unsetenv(name);
        }
    }

    // Reaches only programs started afterwards; a running one keeps the environment it was given.
    static void Set(const char* name, const std::string& value) {
        ::setenv(name, value.c_str(), 1);
    }

    void StartKeyboard(bool plugged) {
        // An unplugged simulator still serves its socket, so the program has a device to look for
        // but finds no keyboard.
        keyboard_.emplace(folder_ / "kbd.sock", plugged ? std::vector<std::string>{}
                                                        : std::vector<std::string>{"--unplugged"});
        ASSERT_TRUE(keyboard_->ready());
        Set("TESSARIN_DEVICE", keyboard_->DeviceSelection());
    }

    std::unique_ptr<WatchedProgram> Start(std::vector<std::string> arguments = {}) {
        // A start empties its error file, so each run gets one of its own: stderr-1, stderr-2 and
        // so on. The output of the first instance can then be read beside that of the second.
        const fs::path errors = folder_ / ("stderr-" + std::to_string(++runs_));
        auto run = std::make_unique<WatchedProgram>(executable_, arguments, errors);
        EXPECT_TRUE(run->started());
        return run;
    }

    int DaemonStarts() const {
        // Without any start the file does not exist; the stream then yields no line and the result
        // is 0.
        std::ifstream in(folder_ / "daemon-starts");
        int lines = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
        }
        return lines;
    }

    TempFolder folder_;
    fs::path program_;
    fs::path executable_;
    std::optional<SimProcess> keyboard_;
    int runs_ = 0;
};

TEST_F(TessarinProcessTest, StartsWithKeyboardUntilReady) {
    StartKeyboard(true);
    // Makes the program end by itself once it is ready. Otherwise Wait would run into its limit,
    // kill the program and return -1.
    Set("TESSARIN_EXIT_WHEN_READY", "1");
    auto run = Start();
    EXPECT_EQ(run->Wait(), 0);
    // The program has ended by now; WaitFor still finds lines written earlier, because it reads
    // the whole file.
    EXPECT_TRUE(run->WaitFor("tessarin: tray icon 128"));
    EXPECT_TRUE(run->WaitFor("tessarin: ready")) << run->Errors();
}

TEST_F(TessarinProcessTest, StartsWithoutKeyboardUntilReady) {
    StartKeyboard(false);
    Set("TESSARIN_EXIT_WHEN_READY", "1");
    auto run = Start({"/start"});
    EXPECT_EQ(run->Wait(), 0);
    EXPECT_TRUE(run->WaitFor("tessarin: ready")) << run->Errors();
}

TEST_F(TessarinProcessTest, MissingDeviceLibraryEndsSilently) {
    StartKeyboard(true);
    // Removes the copy in the test's program folder; the built library stays for the other tests.
    fs::remove(program_ / "libpellix.so");
    auto run = Start();
    EXPECT_EQ(run->Wait(), 0);
    const std::string errors = run->Errors();
    // Tracing is on, so the absence of any trace line shows that the program ended before its
    // normal start.
    EXPECT_EQ(Occurrences(errors, "tessarin: "), 0) << errors;
}

TEST_F(TessarinProcessTest, SecondStartShowsTheRunningInstanceAndKillEndsIt) {
    StartKeyboard(true);
    auto first = Start();
    // The keyboard present at start opens the window once by itself.
    ASSERT_TRUE(first->WaitFor("tessarin: window shown")) << first->Errors();
    ASSERT_TRUE(first->WaitFor("tessarin: tray icon 141")) << first->Errors();
    EXPECT_EQ(DaemonStarts(), 1);

    auto second = Start();
    EXPECT_EQ(second->Wait(), 0);
    // The first instance showed its window once at its own start, so the count of two proves that
    // the second start reached it.
    EXPECT_TRUE(first->WaitFor("tessarin: window shown", 2)) << first->Errors();
    EXPECT_EQ(Occurrences(second->Errors(), "tessarin: "), 0);
    EXPECT_EQ(DaemonStarts(), 1) << "the second start must not start the daemon";

    // The odd mix of cases is deliberate: the argument is understood in any case, as the other
    // spellings in these tests also show.
    auto kill = Start({"/kIlL"});
    EXPECT_EQ(kill->Wait(), 0);
    EXPECT_EQ(first->Wait(), 0);
    EXPECT_TRUE(first->WaitFor("tessarin: exit"));
}

TEST_F(TessarinProcessTest, SecondStartWithoutKeyboardTellsNoDevice) {
    StartKeyboard(false);
    auto first = Start();
    ASSERT_TRUE(first->WaitFor("tessarin: ready")) << first->Errors();

    auto second = Start();
    // The first instance tells the user, not the second, so the message is awaited in the first
    // one's output.
    EXPECT_TRUE(first->WaitFor("tessarin: message MAIN_NO_DEVICE_PROMPT")) << first->Errors();
    EXPECT_EQ(second->Wait(), 0);
    // Without a keyboard neither the start nor the second start may open the window.
    EXPECT_EQ(Occurrences(first->Errors(), "tessarin: window shown"), 0);

    // The exit request also ends an instance whose message box is open.
    auto kill = Start({"/KILL"});
    EXPECT_EQ(kill->Wait(), 0);
    EXPECT_EQ(first->Wait(), 0);
}

TEST_F(TessarinProcessTest, KillWithoutInstanceEndsAtOnce) {
    StartKeyboard(true);
    auto kill = Start({"/Kill"});
    EXPECT_EQ(kill->Wait(), 0);
    // With nobody to end, the process must not become an instance itself: no trace line and no
    // daemon start.
    EXPECT_EQ(Occurrences(kill->Errors(), "tessarin: "), 0);
    EXPECT_EQ(DaemonStarts(), 0);
}

}  // namespace
}  // namespace tessarin::testing
