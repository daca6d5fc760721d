// The desktop program's start-up, timed as a whole process from spawn to exit with
// TESSARIN_EXIT_WHEN_READY=1 (its start-up finished and its tray icon made), against a plain Qt
// program that shows a window of the same picture and mask with a tray icon
// (minimal_tray_window), the two started in turns so that both meet the same machine. Both run on
// Qt's offscreen platform with the virtual keyboard present and private XDG folders; each one's
// peak resident memory is compared too.
//
// Idleness: the program started with "/Start" stays hidden in the tray; once it is ready and
// has settled, the context switches of all its threads over 3 s are its wakeups.
//
// The programs and the skin are taken from the benchmark's own folder (the build's bin folder).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/text.h"
#include "formats/ini/ini_file.h"
#include "platform/system/environment.h"
#include "startup/child_process.h"
#include "startup/thread_switches.h"
#include "support/private_folder.h"
#include "support/ratio_reporter.h"

namespace tessarin {
namespace {

using bench::ChildExit;
using bench::ChildProcess;
using bench::Seconds;
using namespace std::chrono_literals;

constexpr int kStartupRuns = 15;
constexpr auto kStartupDeadline = 30s;
constexpr Seconds kIdleWindow = 3s;
// Start-up has settled once no thread has run for this long (or after the cap).
constexpr auto kSettledQuiet = 1s;
constexpr auto kSettleCap = 15s;
constexpr double kMemoryGoal = 1.15;
constexpr double kTimeGoal = 1.05;

// The name the benchmark library gives a start-up benchmark's results.
std::string StartupName(const char* benchmark) {
    return std::string(benchmark) + "/iterations:" + std::to_string(kStartupRuns) + "/manual_time";
}
const std::string kTessarinStartup = StartupName("BM_TessarinStartup");
const std::string kMinimalStartup = StartupName("BM_MinimalTrayWindowStartup");

std::filesystem::path Sibling(const char* name) {
    return ExecutablePath().parent_path() / name;
}

// A private folder for the socket, the XDG folders and the logs, removed at exit.
const std::filesystem::path& Folder() {
    return bench::PrivateFolder("tessarin-startup-bench", {"config", "data", "cache", "runtime"});
}

std::filesystem::path SocketPath() {
    return Folder() / "kbd.sock";
}

// Every program runs offscreen in the private folders, with the virtual keyboard.
std::vector<std::string> ProgramEnvironment(std::vector<std::string> additions = {}) {
    const std::filesystem::path& folder = Folder();
    additions.insert(additions.end(), {"LC_ALL=C", "QT_QPA_PLATFORM=offscreen",
                                       "XDG_CONFIG_HOME=" + (folder / "config").string(),
                                       "XDG_DATA_HOME=" + (folder / "data").string(),
                                       "XDG_CACHE_HOME=" + (folder / "cache").string(),
                                       "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
                                       "TESSARIN_DEVICE=sim:" + SocketPath().string()});
    return bench::EnvironmentWithout({"XDG_", "LC_ALL=", "QT_", "TESSARIN_", "MINIMAL_",
                                      "DBUS_SESSION_BUS_ADDRESS=", "DISPLAY=", "WAYLAND_DISPLAY="},
                                     additions);
}

// The virtual keyboard, serving for the whole run.
class Simulator {
  public:
    Simulator()
        : process_(
              {Sibling("tessarin-kbdsim").string(), "serve", "--socket", SocketPath().string()},
              ProgramEnvironment(), Folder() / "kbdsim.log") {
        for (auto waited = 0ms; process_.running() && waited < 5s; waited += 10ms) {
            if (bench::FileText(Folder() / "kbdsim.log").starts_with("listening on ")) {
                ready_ = true;
                return;
            }
            std::this_thread::sleep_for(10ms);
        }
    }
    bool ready() const { return ready_; }

  private:
    ChildProcess process_;
    bool ready_ = false;
};

bool SimulatorReady() {
    static Simulator simulator;
    return simulator.ready();
}

// The pictures the main window is made of, named by the skin.
struct WindowPictures {
    std::filesystem::path background;
    std::filesystem::path mask;
    std::filesystem::path icon;
};

WindowPictures MainWindowPictures() {
    const std::filesystem::path skins = Sibling("Skins");
    const std::filesystem::path ini = skins / "Main.ini";
    const std::u16string main = ReadIniString(ini, "SCREEN", "Main", u"");
    const std::u16string mask = ReadIniString(ini, "SCREEN", "Mask", main);
    return {.background = skins / Utf8FromUtf16(main),
            .mask = skins / Utf8FromUtf16(mask),
            .icon = skins / "Icons" / "icon_128.png"};
}

// What the measurements need, built beside the benchmark; false with the reason given.
bool Prerequisites(benchmark::State& state) {
    const WindowPictures pictures = MainWindowPictures();
    for (const std::filesystem::path& needed :
         {Sibling("tessarin"), Sibling("tessarin-kbdsim"), Sibling("libpellix.so"),
          Sibling("minimal_tray_window"), pictures.background, pictures.mask, pictures.icon}) {
        if (!std::filesystem::is_regular_file(needed)) {
            state.SkipWithError((needed.string() + " is not built").c_str());
            return false;
        }
    }
    if (!SimulatorReady()) {
        state.SkipWithError("the virtual keyboard did not start");
        return false;
    }
    return true;
}

struct StartupRun {
    bool ok = false;
    Seconds time{};
    long maxRssKb = 0;
    std::string failure;
};

StartupRun RunUntilReady(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
    const std::filesystem::path log = Folder() / "program.log";
    ChildProcess child(argv, environment, log);
    if (!child.started()) {
        return {.failure = "cannot start " + argv[0]};
    }
    const ChildExit end = child.Wait(kStartupDeadline);
    if (!end.ended || end.exitCode != 0) {
        return {.failure = argv[0] +
                           (end.ended ? " ended with " + std::to_string(end.exitCode)
                                      : std::string(" did not end in time")) +
                           ": " + bench::FileText(log)};
    }
    return {.ok = true, .time = end.elapsed, .maxRssKb = end.maxRssKb, .failure = {}};
}

// Mean peak memory of each start-up benchmark, in kB, for the memory ratio.
std::map<std::string, double>& PeakMemory() {
    static std::map<std::string, double> memory;
    return memory;
}

// One start-up of each program, measured in turns so that both see the same machine.
struct StartupPair {
    StartupRun tessarin;
    StartupRun minimal;
};

std::vector<std::string> TessarinCommand() {
    return {Sibling("tessarin").string()};
}

std::vector<std::string> MinimalCommand() {
    const WindowPictures pictures = MainWindowPictures();
    return {Sibling("minimal_tray_window").string(), pictures.background.string(),
            pictures.mask.string(), pictures.icon.string()};
}

// kStartupRuns start-ups of each program, alternating, after one untimed start of each (it
// writes the settings and working files). Empty with the failure when a start fails.
const std::vector<StartupPair>& AlternatingStartups(std::string& failure) {
    static std::string firstFailure;
    static const std::vector<StartupPair> pairs = [] {
        const std::vector<std::string> tessarinEnv =
            ProgramEnvironment({"TESSARIN_EXIT_WHEN_READY=1"});
        const std::vector<std::string> minimalEnv =
            ProgramEnvironment({"MINIMAL_EXIT_WHEN_READY=1"});
        std::vector<StartupPair> runs;
        for (int i = -1; i < kStartupRuns; ++i) {
            StartupPair pair{.tessarin = RunUntilReady(TessarinCommand(), tessarinEnv),
                             .minimal = RunUntilReady(MinimalCommand(), minimalEnv)};
            for (const StartupRun* run : {&pair.tessarin, &pair.minimal}) {
                if (!run->ok) {
                    firstFailure = run->failure;
                    return std::vector<StartupPair>{};
                }
            }
            if (i >= 0) {
                runs.push_back(pair);
            }
        }
        return runs;
    }();
    failure = firstFailure;
    return pairs;
}

void ReportStartups(benchmark::State& state, const std::string& name,
                    StartupRun StartupPair::*program) {
    std::string failure;
    const std::vector<StartupPair>& pairs = AlternatingStartups(failure);
    if (pairs.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    double memory = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const StartupRun& run = pairs[next++ % pairs.size()].*program;
        state.SetIterationTime(run.time.count());
        memory += static_cast<double>(run.maxRssKb);
    }
    memory /= static_cast<double>(state.iterations());
    state.counters["peak_rss_kB"] = memory;
    PeakMemory()[name] = memory;
}

void BM_TessarinStartup(benchmark::State& state) {
    if (!Prerequisites(state)) {
        return;
    }
    ReportStartups(state, kTessarinStartup, &StartupPair::tessarin);
}

void BM_MinimalTrayWindowStartup(benchmark::State& state) {
    if (!Prerequisites(state)) {
        return;
    }
    ReportStartups(state, kMinimalStartup, &StartupPair::minimal);
}

long long TotalSwitches(pid_t pid) {
    return bench::SwitchesBetween({}, bench::ReadThreadSwitches(pid));
}

// Waits until no thread of the process has run for kSettledQuiet, at most kSettleCap.
void WaitUntilSettled(const ChildProcess& child) {
    const auto start = std::chrono::steady_clock::now();
    long long last = TotalSwitches(child.pid());
    auto quietSince = start;
    while (child.running() && std::chrono::steady_clock::now() - start < kSettleCap) {
        std::this_thread::sleep_for(100ms);
        const long long now = TotalSwitches(child.pid());
        if (now != last) {
            last = now;
            quietSince = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - quietSince >= kSettledQuiet) {
            return;
        }
    }
}

// Waits for the program's "ready" line (TESSARIN_TRACE=1: its start-up has finished).
bool WaitUntilReady(const ChildProcess& child, const std::filesystem::path& log) {
    for (auto waited = 0ms; child.running() && waited < kStartupDeadline; waited += 20ms) {
        if (bench::FileText(log).find("tessarin: ready\n") != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

double idleWakeupsPerSecond = -1;

// Ends the running instance as a user would, by a second start with "/Kill".
void KillInstance(ChildProcess& instance, const std::vector<std::string>& environment) {
    ChildProcess kill({Sibling("tessarin").string(), "/Kill"}, environment, Folder() / "kill.log");
    kill.Wait(10s);
    instance.Wait(10s);
}

void BM_TessarinIdleInTray(benchmark::State& state) {
    if (!Prerequisites(state)) {
        return;
    }
    const std::vector<std::string> environment = ProgramEnvironment({"TESSARIN_TRACE=1"});
    const std::filesystem::path log = Folder() / "idle.log";
    ChildProcess instance({Sibling("tessarin").string(), "/Start"}, environment, log);
    if (!WaitUntilReady(instance, log)) {
        state.SkipWithError(("tessarin did not get ready: " + bench::FileText(log)).c_str());
        return;
    }
    // The keyboard's arrival is handled after start-up.
    WaitUntilSettled(instance);
    if (!instance.running()) {
        state.SkipWithError(("tessarin ended: " + bench::FileText(log)).c_str());
        return;
    }
    long long switches = 0;
    std::size_t threads = 0;
    for (auto _ : state) {
        const bench::ThreadSwitchCounts before = bench::ReadThreadSwitches(instance.pid());
        std::this_thread::sleep_for(kIdleWindow);
        const bench::ThreadSwitchCounts after = bench::ReadThreadSwitches(instance.pid());
        switches += bench::SwitchesBetween(before, after);
        threads = after.size();
        state.SetIterationTime(kIdleWindow.count());
    }
    KillInstance(instance, environment);
    const double seconds = kIdleWindow.count() * static_cast<double>(state.iterations());
    idleWakeupsPerSecond = static_cast<double>(switches) / seconds;
    state.counters["wakeups_per_s"] = idleWakeupsPerSecond;
    state.counters["threads"] = static_cast<double>(threads);
}

BENCHMARK(BM_TessarinStartup)
    ->Iterations(kStartupRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalTrayWindowStartup)
    ->Iterations(kStartupRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TessarinIdleInTray)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The memory line, in the form of the time ratios.
void PrintMemoryRatio() {
    const auto& memory = PeakMemory();
    const auto measured = memory.find(kTessarinStartup);
    const auto baseline = memory.find(kMinimalStartup);
    if (measured == memory.end() || baseline == memory.end() || baseline->second <= 0) {
        return;
    }
    const double value = measured->second / baseline->second;
    std::printf("ratio %s peak_rss / %s peak_rss = %.2f (goal %.2f) %s\n", kTessarinStartup.c_str(),
                kMinimalStartup.c_str(), value, kMemoryGoal,
                value <= kMemoryGoal ? "met" : "MISSED");
}

void PrintIdleWakeups() {
    if (idleWakeupsPerSecond < 0) {
        return;
    }
    std::printf("idle BM_TessarinIdleInTray = %.2f wakeups/s (goal 0) %s\n", idleWakeupsPerSecond,
                idleWakeupsPerSecond == 0 ? "met" : "MISSED");
}

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
    const int result = tessarin::bench::RunBenchmarksWithRatios(
        argc, argv, {{tessarin::kTessarinStartup, tessarin::kMinimalStartup, tessarin::kTimeGoal}});
    tessarin::PrintMemoryRatio();
    tessarin::PrintIdleWakeups();
    return result;
}
