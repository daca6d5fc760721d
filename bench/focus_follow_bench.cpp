// The keyboard's profile following the program in front: from the moment another window becomes
// the root window's _NET_ACTIVE_WINDOW to the moment the desktop program reports its switch (the
// keyboard has answered the status write), 50 times, two windows of two window classes in turns.
// The baseline is the 300 ms the focus must stay before a switch, so the ratio's goal (350 ms
// in all) leaves 50 ms of the program's own. Median and worst are counters of the benchmark.
// Each focus change comes once the program has been at rest for 300 ms (the window's refresh
// after the previous switch done).
//
// Idleness: after the switches, with following on and nothing changing, the context switches of
// all the program's threads over 3 s are its wakeups.
//
// Everything runs on a virtual X display (Xvfb) with a tray (trayer); the benchmark is the
// window manager: it makes the two windows and sets _NET_ACTIVE_WINDOW itself.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "following/rules_store.h"
#include "platform/system/environment.h"
#include "shell/app_paths.h"
#include "startup/child_process.h"
#include "startup/thread_switches.h"
#include "support/private_folder.h"
#include "support/ratio_reporter.h"

namespace tessarin {
namespace {

using bench::ChildProcess;
using namespace std::chrono_literals;

constexpr int kSwitches = 50;
constexpr auto kSettleWait = 300ms;
constexpr double kGoal = 350.0 / 300.0;
constexpr auto kDeadline = 20s;
constexpr auto kIdleWindow = 3s;
const char* const kClasses[2] = {"bench-editor", "bench-game"};

std::filesystem::path Sibling(const char* name) {
    return ExecutablePath().parent_path() / name;
}

const std::filesystem::path& Folder() {
    return bench::PrivateFolder("tessarin-focus-bench", {"config", "data", "cache", "runtime"});
}

bool WaitForText(const ChildProcess& child, const std::filesystem::path& log,
                 const std::string& text, std::size_t times = 1) {
    for (auto waited = 0ms; child.running() && waited < kDeadline; waited += 1ms) {
        const std::string now = bench::FileText(log);
        std::size_t found = 0;
        for (std::size_t at = now.find(text); at != std::string::npos;
             at = now.find(text, at + 1)) {
            ++found;
        }
        if (found >= times) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

// The virtual display, its tray, the keyboard and the program with following on.
class Session {
  public:
    Session() {
        const std::filesystem::path& folder = Folder();
        server_.emplace(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-noreset",
                                                 "-nolisten", "tcp", "-screen", "0", "800x600x24"},
                        bench::EnvironmentWithout({}, {}), folder / "xvfb.log");
        // Xvfb prints the display's number on a line of its own once it takes clients.
        for (auto waited = 0ms; waited < kDeadline && display_.empty(); waited += 10ms) {
            std::istringstream lines(bench::FileText(folder / "xvfb.log"));
            for (std::string line; std::getline(lines, line) && display_.empty();) {
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos &&
                    !lines.eof()) {
                    display_ = ":" + line;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        if (display_.empty()) {
            failure_ = "Xvfb did not start";
            return;
        }
        const std::vector<std::string> environment = Environment();
        tray_.emplace(std::vector<std::string>{"/usr/bin/trayer"}, environment,
                      folder / "trayer.log");
        keyboard_.emplace(std::vector<std::string>{Sibling("tessarin-kbdsim").string(), "serve",
                                                   "--socket", (folder / "kbd.sock").string()},
                          environment, folder / "kbdsim.log");
        if (!WaitForText(*keyboard_, folder / "kbdsim.log", "listening on ")) {
            failure_ = "the virtual keyboard did not start";
            return;
        }
        connection_ = xcb_connect(display_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_) != 0) {
            failure_ = "no connection to Xvfb";
            return;
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        activeAtom_ = Atom("_NET_ACTIVE_WINDOW");
        for (int i = 0; i < 2; ++i) {
            windows_[i] = MakeWindow(kClasses[i]);
        }
        WriteRules();
        program_.emplace(std::vector<std::string>{Sibling("tessarin").string(), "/Start"},
                         environment, Log());
        // The tray takes a moment to be there; the program tells no tray by a message box,
        // which would hold every switch.
        std::this_thread::sleep_for(1s);
        if (!WaitForText(*program_, Log(), "tessarin: ready\n") ||
            !WaitForText(*program_, Log(), "tessarin: following on\n")) {
            failure_ = "tessarin did not get ready with following on: " + bench::FileText(Log());
        }
    }
    // The program first, the display last (the members' order); none outlives the benchmark.
    ~Session() {
        if (connection_ != nullptr) {
            xcb_disconnect(connection_);
        }
        if (program_) {
            program_->Stop(10s);
        }
    }

    const std::string& failure() const { return failure_; }
    std::filesystem::path Log() const { return Folder() / "tessarin.log"; }
    ChildProcess& Program() { return *program_; }

    void Activate(int window) {
        const std::uint32_t id = windows_[window];
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_, activeAtom_, XCB_ATOM_WINDOW,
                            32, 1, &id);
        xcb_flush(connection_);
    }

  private:
    std::vector<std::string> Environment() const {
        const std::filesystem::path& folder = Folder();
        return bench::EnvironmentWithout(
            {"XDG_", "LC_ALL=", "QT_", "TESSARIN_",
             "DBUS_SESSION_BUS_ADDRESS=", "DISPLAY=", "WAYLAND_DISPLAY="},
            {"LC_ALL=C", "QT_QPA_PLATFORM=xcb", "DISPLAY=" + display_, "TESSARIN_TRACE=1",
             "XDG_CONFIG_HOME=" + (folder / "config").string(),
             "XDG_DATA_HOME=" + (folder / "data").string(),
             "XDG_CACHE_HOME=" + (folder / "cache").string(),
             "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
             "TESSARIN_DEVICE=sim:" + (folder / "kbd.sock").string()});
    }

    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    std::uint32_t MakeWindow(const std::string& klass) {
        const xcb_window_t window = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 100, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        const std::string value = klass + '\0' + klass + '\0';
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(value.size()),
                            value.data());
        xcb_map_window(connection_, window);
        xcb_flush(connection_);
        return window;
    }

    void WriteRules() {
        AppPaths paths = GetAppPaths();
        paths.configFolder = Folder() / "config" / "Vorlo";
        SetAppPaths(paths);
        ProgramRules rules;
        rules.following = true;
        SetRule(rules, {MatchKind::WindowClass, kClasses[0], 1});
        SetRule(rules, {MatchKind::WindowClass, kClasses[1], 2});
        if (!WriteProgramRules(rules)) {
            failure_ = "the rules could not be written";
        }
    }

    std::string display_;
    std::string failure_;
    std::optional<ChildProcess> server_;
    std::optional<ChildProcess> tray_;
    std::optional<ChildProcess> keyboard_;
    std::optional<ChildProcess> program_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t activeAtom_ = 0;
    std::uint32_t windows_[2] = {};
};

// Made at the first use, ended at exit with every process it started.
Session& TheSession() {
    static Session session;
    return session;
}

double idleWakeupsPerSecond = -1;

long long TotalSwitches(pid_t pid) {
    return bench::SwitchesBetween({}, bench::ReadThreadSwitches(pid));
}

// Waits until no thread of the program has run for `quiet` (the view's refresh after a
// switch), at most 15 s.
void WaitUntilSettled(const ChildProcess& child, std::chrono::milliseconds quiet = 1s) {
    const auto start = std::chrono::steady_clock::now();
    long long last = TotalSwitches(child.pid());
    auto quietSince = start;
    while (child.running() && std::chrono::steady_clock::now() - start < 15s) {
        std::this_thread::sleep_for(100ms);
        const long long now = TotalSwitches(child.pid());
        if (now != last) {
            last = now;
            quietSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quietSince >= quiet) {
            return;
        }
    }
}

void BM_FocusChangeToSwitch(benchmark::State& state) {
    Session& session = TheSession();
    if (!session.failure().empty()) {
        state.SkipWithError(session.failure().c_str());
        return;
    }
    std::vector<double> millis;
    int next = 0;
    for (auto _ : state) {
        const int window = next++ % 2;
        const std::string line = "tessarin: following switch " + std::to_string(window + 2) + "\n";
        const std::size_t before = [&] {
            const std::string text = bench::FileText(session.Log());
            std::size_t count = 0;
            for (std::size_t at = text.find(line); at != std::string::npos;
                 at = text.find(line, at + 1)) {
                ++count;
            }
            return count;
        }();
        // Each focus change meets a program at rest, as a person's would.
        WaitUntilSettled(session.Program(), 300ms);
        const auto start = std::chrono::steady_clock::now();
        session.Activate(window);
        if (!WaitForText(session.Program(), session.Log(), line, before + 1)) {
            state.SkipWithError(("no switch reported: " + bench::FileText(session.Log())).c_str());
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        millis.push_back(took.count() * 1000);
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["worst_ms"] = millis.back();

    WaitUntilSettled(session.Program());
    const bench::ThreadSwitchCounts before = bench::ReadThreadSwitches(session.Program().pid());
    std::this_thread::sleep_for(kIdleWindow);
    const bench::ThreadSwitchCounts after = bench::ReadThreadSwitches(session.Program().pid());
    idleWakeupsPerSecond = static_cast<double>(bench::SwitchesBetween(before, after)) /
                           std::chrono::duration<double>(kIdleWindow).count();
}

void BM_SettleWaitAlone(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(kSettleWait);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

const std::string kMeasured =
    "BM_FocusChangeToSwitch/iterations:" + std::to_string(kSwitches) + "/manual_time";
const std::string kBaseline = "BM_SettleWaitAlone/iterations:5/manual_time";

BENCHMARK(BM_FocusChangeToSwitch)
    ->Iterations(kSwitches)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettleWaitAlone)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
    const int result = tessarin::bench::RunBenchmarksWithRatios(
        argc, argv, {{tessarin::kMeasured, tessarin::kBaseline, tessarin::kGoal}});
    if (tessarin::idleWakeupsPerSecond >= 0) {
        std::printf("idle with following on = %.2f wakeups/s (goal 0) %s\n",
                    tessarin::idleWakeupsPerSecond,
                    tessarin::idleWakeupsPerSecond == 0 ? "met" : "MISSED");
    }
    return result;
}
