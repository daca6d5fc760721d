/*
 * Runs the built program against a virtual X server and a simulated keyboard, and checks that the
 * keyboard's profile changes with the window in front. The test acts from two sides: the command
 * line tool changes the rules while the program runs, and an X connection of the test's own names
 * the active window. Results come back as trace lines on the program's standard error and as a
 * byte of the simulator's status. Trace lines are counted from the start of the run, so a step
 * that repeats an earlier event waits for its second occurrence.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/watched_program.h"
#include "support/child_process.h"
#include "support/scoped_app_paths.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"
#include "tool_process.h"
#include "x_server_process.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;

// The program on a virtual X display with a tray, a virtual keyboard, and two windows of two
// programs (copies of one small X program under two names). The test stands in for the window
// manager: it sets the root window's _NET_ACTIVE_WINDOW as one does.
class ProgramFollowingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(x_.ready());
        ASSERT_TRUE(x_.StartTray());
        program_ = folder_ / "program";
        fs::create_directories(program_);
        executable_ = program_ / ("tessarin-following-" + std::to_string(::getpid()));
        fs::copy_file(BinFolder() / "tessarin", executable_);
        fs::copy_file(BinFolder() / "libpellix.so", program_ / "libpellix.so");
        for (const char* name : {"Lang0409.ini", "Lang0804.ini", "Lang0404.ini"}) {
            fs::copy_file(BinFolder() / name, program_ / name);
        }
        fs::create_directory_symlink(BinFolder() / "Skins", program_ / "Skins");
        for (const char* name : {"run", "config", "data"}) {
            fs::create_directories(folder_ / name);
        }
        // The permissions are replaced, not added to: a runtime folder is expected to be open to
        // its owner alone.
        fs::permissions(folder_ / "run", fs::perms::owner_all);
        keyboard_.emplace(folder_ / "kbd.sock");
        ASSERT_TRUE(keyboard_->ready());
        // Set before any child starts, as each child inherits the environment of that moment. The
        // first pair spells out its type so that the others can be plain braces.
        for (const auto& [name, value] :
             {std::pair<const char*, std::string>{"XDG_RUNTIME_DIR", (folder_ / "run").string()},
              {"XDG_CONFIG_HOME", (folder_ / "config").string()},
              {"XDG_DATA_HOME", (folder_ / "data").string()},
              {"QT_QPA_PLATFORM", "xcb"},
              {"DISPLAY", x_.display()},
              {"TESSARIN_TRACE", "1"},
              {"TESSARIN_DEVICE", keyboard_->DeviceSelection()},
              {"LANG", "C"}}) {
            ::setenv(name, value.c_str(), 1);
        }
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("TESSARIN_EXIT_WHEN_READY");
        // xcb_connect returns a connection object even when it fails, so the error is asked for
        // separately and TearDown disconnects in both cases.
        connection_ = xcb_connect(x_.display().c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    }

    void TearDown() override {
        // TearDown also runs after a SetUp that stopped early, when there may be no connection
        // yet.
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
        for (const char* name :
             {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "QT_QPA_PLATFORM", "DISPLAY",
              "TESSARIN_TRACE", "TESSARIN_DEVICE"}) {
            ::unsetenv(name);
        }
    }

    void Tool(const std::vector<std::string>& args) {
        const ToolRun run = RunTessarinctl(folder_.path(), args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }

    // A window of the program named `name`; its window id.
    std::uint32_t StartWindow(const std::string& name) {
        // Each copy has a path of its own, which is what a rule by path tells the two windows
        // apart by.
        const fs::path copy = folder_ / name;
        fs::copy_file(BinFolder() / "tessarin_focus_window", copy);
        windows_.push_back(std::make_unique<ChildProcess>(copy, std::vector<std::string>{}));
        const std::string line = windows_.back()->ReadLine();
        EXPECT_TRUE(line.starts_with("window ")) << line;
        // The id follows the seven characters of "window " and is read as hexadecimal, with or
        // without 0x: "window 1a" gives 26. A line with nothing after the prefix gives 0, which
        // the test refuses.
        return line.size() > 7
                   ? static_cast<std::uint32_t>(std::strtoul(line.c_str() + 7, nullptr, 16))
                   : 0;
    }

    void Activate(std::uint32_t window) {
        const char* name = "_NET_ACTIVE_WINDOW";
        // The 0 asks the server to create the atom if no client has named it yet. The reply is
        // allocated for the caller, hence the free below.
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        ASSERT_NE(atom, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_WINDOW,
                            32, 1, &window);
        std::free(atom);
        // xcb only queues requests; without the flush the program might not see the change before
        // the wait runs out.
        xcb_flush(connection_);
    }

    // The status counts profiles from 0 and the tool from 1, so a rule for profile 2 reads as 1
    // here.
    int KeyboardProfile() const { return keyboard_->Dump("status").at(10); }

    // Members are destroyed in reverse order: the windows and the simulator go before the folder
    // and the display they use.
    XServerProcess x_;
    TempFolder folder_;
    fs::path program_;
    fs::path executable_;
    std::optional<SimProcess> keyboard_;
    std::vector<std::unique_ptr<ChildProcess>> windows_;
    xcb_connection_t* connection_ = nullptr;
};

TEST_F(ProgramFollowingTest, TheKeyboardFollowsTheProgramInFrontOnceTurnedOnByTheTool) {
    const std::uint32_t editor = StartWindow("editor");
    const std::uint32_t game = StartWindow("game");
    ASSERT_NE(editor, 0u);
    ASSERT_NE(game, 0u);
    Tool({"rules", "add", (folder_ / "editor").string(), "2"});
    // One rule goes by path and the other by class, so both ways of matching are covered.
    Tool({"rules", "add", "--class", "GAME", "3"});

    WatchedProgram run(executable_, {"/start"}, folder_ / "stderr");
    ASSERT_TRUE(run.WaitFor("tessarin: following available")) << run.Errors();
    ASSERT_TRUE(run.WaitFor("tessarin: ready")) << run.Errors();
    // Rules alone do not start the following; the check waits for "ready" so that the start is
    // over.
    ASSERT_EQ(Occurrences(run.Errors(), "tessarin: following on"), 0);

    // Taken from the store's folder while the program runs.
    Tool({"rules", "on"});
    ASSERT_TRUE(run.WaitFor("tessarin: following on")) << run.Errors();

    Activate(editor);
    ASSERT_TRUE(run.WaitFor("tessarin: following switch 2")) << run.Errors();
    EXPECT_EQ(KeyboardProfile(), 1);
    Activate(game);
    ASSERT_TRUE(run.WaitFor("tessarin: following switch 3")) << run.Errors();
    EXPECT_EQ(KeyboardProfile(), 2);

    // Turned off, another program comes to the front; turned on again, the rules hold for the
    // program in front at once.
    Tool({"rules", "off"});
    ASSERT_TRUE(run.WaitFor("tessarin: following off")) << run.Errors();
    // Sent only after "following off" was seen, so the rules are not in force when the editor
    // comes to the front.
    Activate(editor);
    Tool({"rules", "on"});
    ASSERT_TRUE(run.WaitFor("tessarin: following on", 2)) << run.Errors();
    // The first "switch 2" came from the first activation of the editor; the second one must come
    // from turning the rules on.
    ASSERT_TRUE(run.WaitFor("tessarin: following switch 2", 2)) << run.Errors();
    EXPECT_EQ(KeyboardProfile(), 1);
    // A rule changed by the tool: the program in front follows it.
    Tool({"rules", "add", (folder_ / "editor").string(), "3"});
    // The first "switch 3" belonged to the game; no window is activated here, so the second comes
    // from the changed rule.
    ASSERT_TRUE(run.WaitFor("tessarin: following switch 3", 2)) << run.Errors();
    EXPECT_EQ(KeyboardProfile(), 2);

    // A second process asks the running one to end; both must exit with 0.
    const ProgramRun kill = RunProgram(executable_, {"/kill"});
    EXPECT_EQ(kill.exitCode, 0);
    EXPECT_EQ(run.Wait(), 0) << run.Errors();
}

}  // namespace
}  // namespace tessarin::testing
