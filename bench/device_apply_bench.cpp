// `tessarinctl apply` of a profile file whose macros fill the keyboard's 4,096-byte macro area,
// timed as a whole process (start, binding, arrival reads, download, end) against the virtual
// keyboard. At 1 ms a report, what a full-speed USB interrupt endpoint gives, it is compared
// with two floors: 1 ms for every report the simulator counted plus the 10 ms pause before
// EndSession, computed; and the same reports, recorded on their way, sent again straight to the
// simulator's socket by a program that waits for each answer and holds nothing of ours,
// measured as a whole process in the same run; and that program again with a second thread
// that reads the answers and hands each to the waiting one, the hand-over the device library's
// callbacks make.
// With no latency the cost of one report (the tool's, the library's and the simulator's) is
// compared with a budget of 30 µs: the difference between this apply and a `status` run,
// divided by the difference of their report counts, so that the fixed costs (process start,
// binding, the arrival reads) drop out; the simulator's own share is shown beside it. The same
// cost without a process around it: status reads through the transport and the loaded library
// in this process, beside the simulator's socket with one hand-over an answer.
//
// The programs are taken from the benchmark's own folder (the build's bin folder).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "device/binding/device_library_binding.h"
#include "device/binding/pellix_api.h"
#include "device/recording_relay.h"
#include "device/sim_socket_client.h"
#include "device/transport/device_report.h"
#include "device/transport/request_layer.h"
#include "device/transport/request_tag.h"
#include "device/transport/send_and_wait.h"
#include "device/transport/transfer_result.h"
#include "model/keys/key_identity.h"
#include "model/macro_area/macro_area.h"
#include "model/profile/profile_file.h"
#include "platform/system/environment.h"
#include "support/private_folder.h"
#include "support/ratio_reporter.h"

extern char** environ;

namespace tessarin {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// 16 + 2 × 8 + 8 × (4 + 4 × 122 + 2 × 8) = 4,096 bytes of macro area.
constexpr std::size_t kMacroCount = 8;
constexpr std::size_t kActionsPerMacro = 122;
constexpr std::size_t kMacroAreaBytes = 4096;
constexpr KeyId kF1 = 0x3B;

constexpr Seconds kReportAtOneMs = std::chrono::milliseconds(1);
constexpr Seconds kSessionEndPause = std::chrono::milliseconds(10);
constexpr Seconds kReportBudgetAtNoLatency = std::chrono::microseconds(30);
constexpr double kApplyGoal = 1.05;
constexpr int kReportCostRuns = 60;
constexpr int kAt1msRuns = 10;

// The name the benchmark library gives the results of the runs at 1 ms.
std::string At1msName(const char* benchmark) {
    return std::string(benchmark) + "/iterations:" + std::to_string(kAt1msRuns) + "/manual_time";
}

std::filesystem::path Sibling(const char* program) {
    return ExecutablePath().parent_path() / program;
}

// A private folder for the socket, the file and the tool's settings, removed at exit.
const std::filesystem::path& Folder() {
    return bench::PrivateFolder("tessarin-apply-bench");
}

// The programs the measurement needs; they are built with everything else, not with this
// program alone.
bool ProgramsPresent(benchmark::State& state) {
    for (const char* program :
         {"tessarinctl", "tessarin-kbdsim", "libpellix.so", "sim_replay_client"}) {
        if (!std::filesystem::exists(Sibling(program))) {
            state.SkipWithError(
                (std::string(program) + " is not built beside the benchmark").c_str());
            return false;
        }
    }
    return true;
}

// The environment of the programs: the tool's settings and data go into the folder.
std::vector<std::string> ProgramEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!text.starts_with("XDG_") && !text.starts_with("LC_ALL=")) {
            env.emplace_back(text);
        }
    }
    env.push_back("LC_ALL=C");
    env.push_back("XDG_CONFIG_HOME=" + (Folder() / "config").string());
    env.push_back("XDG_DATA_HOME=" + (Folder() / "data").string());
    return env;
}

// Starts the program with standard output and error on `outputFd`; -1 when it cannot start.
pid_t Start(std::vector<std::string> argv, int outputFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
    std::vector<std::string> env = ProgramEnvironment();
    pid_t pid = -1;
    const int failed =
        ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr,
                      bench::ArgumentPointers(argv).data(), bench::ArgumentPointers(env).data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

int WaitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

// Runs the program to its end.
ProgramRun RunProgram(const std::vector<std::string>& argv) {
    const std::filesystem::path log = Folder() / "output.log";
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {};
    }
    const pid_t pid = Start(argv, fd);
    ::close(fd);
    ProgramRun run;
    if (pid < 0) {
        return run;
    }
    run.exitCode = WaitForExit(pid);
    std::ifstream in(log);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// A tessarin-kbdsim process serving with the given latency for as long as the object lives.
class Simulator {
  public:
    explicit Simulator(unsigned latencyUs)
        : socket_(Folder() / ("kbd-" + std::to_string(latencyUs) + ".sock")) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        pid_ = Start({Sibling("tessarin-kbdsim").string(), "serve", "--socket", socket_.string(),
                      "--latency-us", std::to_string(latencyUs)},
                     fds[1]);
        ::close(fds[1]);
        std::string line;
        pollfd watched{fds[0], POLLIN, 0};
        while (pid_ > 0 && line.find('\n') == std::string::npos && ::poll(&watched, 1, 5000) > 0) {
            char buffer[256];
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            line.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fds[0]);
        ready_ = line.starts_with("listening on ");
    }

    ~Simulator() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            WaitForExit(pid_);
        }
    }

    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool ready() const { return ready_; }
    std::string device() const { return "sim:" + socket_.string(); }
    const std::filesystem::path& socket() const { return socket_; }

    // Every report the simulator has taken; -1 when its counters cannot be read.
    long long Reports() const {
        const ProgramRun run = RunProgram(
            {Sibling("tessarin-kbdsim").string(), "ctl", "--socket", socket_.string(), "stats"});
        const std::string key = "\"reports\":";
        const std::size_t at = run.output.find(key);
        if (run.exitCode != 0 || at == std::string::npos) {
            return -1;
        }
        return std::atoll(run.output.c_str() + at + key.size());
    }

  private:
    std::filesystem::path socket_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

// Eight macros of 122 presses and releases, bound to F1 to F8 in every profile.
const std::filesystem::path& FullMacroAreaFile() {
    static const std::filesystem::path path = [] {
        std::lock_guard lock(ModelLock());
        FreeModel();
        NewProfileImage({}, 0, ImageDestination::Model);
        ModelState& model = Model();
        model.macros.resize(kMacroCount);
        for (std::size_t m = 0; m < kMacroCount; ++m) {
            MacroBlock& macro = model.macros[m];
            const std::u16string name =
                u"Macro 0" + std::u16string(1, static_cast<char16_t>(u'1' + m));
            name.copy(macro.name, name.size());
            macro.loopCount = 1;
            macro.macroId = static_cast<std::uint16_t>(m + 1);
            macro.actionCount = kActionsPerMacro;
            for (std::size_t a = 0; a < kActionsPerMacro; ++a) {
                macro.actions[a] = {.delay = static_cast<std::uint32_t>(10 + a % 50),
                                    .keyId = static_cast<KeyId>(0x10 + (a / 2) % 10),
                                    .release = static_cast<std::uint16_t>(a % 2)};
            }
            for (std::size_t layer = 0; layer < kProfileCount; ++layer) {
                KeyAction& entry = model.image->entries[layer * kEntriesPerLayer +
                                                        SlotFromKeyId(static_cast<KeyId>(kF1 + m))];
                entry = {.type = kActionMacro,
                         .code = 1,
                         .parameter = macro.macroId,
                         .reserved0 = 0,
                         .reserved1 = 0};
            }
        }
        if (MacroAreaSizes(model.macros).withNames != kMacroAreaBytes) {
            std::abort();
        }
        const std::filesystem::path file = Folder() / "full-macro-area.fwc";
        if (!SaveProfileFile(file, false)) {
            std::abort();
        }
        return file;
    }();
    return path;
}

Simulator& SimulatorAt(unsigned latencyUs) {
    static Simulator oneMs(1000);
    static Simulator noLatency(0);
    return latencyUs == 0 ? noLatency : oneMs;
}

struct ApplyRun {
    bool ok = false;
    Seconds time{};
    long long reports = 0;
    std::string output;
};

ApplyRun Apply(const Simulator& simulator,
               const std::filesystem::path& file = FullMacroAreaFile()) {
    ApplyRun run;
    const long long before = simulator.Reports();
    const std::vector<std::string> argv = {Sibling("tessarinctl").string(), "--device",
                                           simulator.device(), "apply", file.string()};
    const Clock::time_point start = Clock::now();
    const ProgramRun tool = RunProgram(argv);
    run.time = Clock::now() - start;
    run.reports = simulator.Reports() - before;
    run.ok = tool.exitCode == 0 && before >= 0 && run.reports > 0;
    run.output = tool.output;
    return run;
}

// The reports of one apply at 1 ms, counted by the simulator once.
long long ReportsOfOneApplyAt1ms() {
    static const long long reports = [] {
        const ApplyRun run = Apply(SimulatorAt(1000));
        return run.ok ? run.reports : -1;
    }();
    return reports;
}

void MeasureApply(benchmark::State& state, unsigned latencyUs) {
    if (!ProgramsPresent(state)) {
        return;
    }
    Simulator& simulator = SimulatorAt(latencyUs);
    if (!simulator.ready()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    Seconds total{};
    long long reports = 0;
    for (auto _ : state) {
        const ApplyRun run = Apply(simulator);
        if (!run.ok) {
            state.SkipWithError(("tessarinctl apply failed: " + run.output).c_str());
            return;
        }
        state.SetIterationTime(run.time.count());
        total += run.time;
        reports = run.reports;
    }
    const double perApply = total.count() / static_cast<double>(state.iterations());
    state.counters["reports"] = static_cast<double>(reports);
    state.counters["us_per_report"] = perApply * 1e6 / static_cast<double>(reports);
}

// The floor at 1 ms, without work: 1 ms a report and the pause before EndSession.
void BM_DeviceApplyAt1msFloor(benchmark::State& state) {
    const long long reports = ReportsOfOneApplyAt1ms();
    if (reports <= 0) {
        state.SkipWithError("the reports of an apply could not be counted");
        return;
    }
    const Seconds floor = kReportAtOneMs * static_cast<double>(reports) + kSessionEndPause;
    for (auto _ : state) {
        state.SetIterationTime(floor.count());
    }
    state.counters["reports"] = static_cast<double>(reports);
}

// One report's cost with no latency, the tool's, the library's and the simulator's together: a
// full apply less a `status` run and less the pause before EndSession, per report more, so that
// process start, binding and the arrival reads drop out.
void BM_DeviceReportNoLatency(benchmark::State& state) {
    if (!ProgramsPresent(state)) {
        return;
    }
    Simulator& simulator = SimulatorAt(0);
    if (!simulator.ready()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    const std::vector<std::string> status = {Sibling("tessarinctl").string(), "--device",
                                             simulator.device(), "status"};
    for (auto _ : state) {
        const ApplyRun full = Apply(simulator);
        const long long before = simulator.Reports();
        const Clock::time_point start = Clock::now();
        const ProgramRun statusRun = RunProgram(status);
        const Seconds statusTime = Clock::now() - start;
        const long long statusReports = simulator.Reports() - before;
        if (!full.ok || statusRun.exitCode != 0 || full.reports <= statusReports) {
            state.SkipWithError(("tessarinctl failed: " + full.output + statusRun.output).c_str());
            return;
        }
        // The pause before EndSession is the protocol's, not a report's.
        const Seconds perReport = (full.time - statusTime - kSessionEndPause) /
                                  static_cast<double>(full.reports - statusReports);
        state.SetIterationTime(std::max(perReport.count(), 0.0));
        state.counters["reports"] = static_cast<double>(full.reports - statusReports);
    }
}

// The start and end of the tool without the keyboard: `tessarinctl --version`.
void BM_ToolStart(benchmark::State& state) {
    if (!ProgramsPresent(state)) {
        return;
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const ProgramRun run = RunProgram({Sibling("tessarinctl").string(), "--version"});
        const Seconds time = Clock::now() - start;
        if (run.exitCode != 0) {
            state.SkipWithError("tessarinctl --version failed");
            return;
        }
        state.SetIterationTime(time.count());
    }
}

// The reports of one apply, taken on their way to the simulator by a relay.
const std::vector<bench::WirePacket>& RecordedApplyReports() {
    static const std::vector<bench::WirePacket> reports = [] {
        const Simulator& simulator = SimulatorAt(0);
        const std::filesystem::path relaySocket = Folder() / "relay.sock";
        std::vector<bench::WirePacket> recorded;
        {
            bench::RecordingRelay relay(relaySocket, simulator.socket());
            if (!relay.listening()) {
                return recorded;
            }
            const ProgramRun run =
                RunProgram({Sibling("tessarinctl").string(), "--device",
                            "sim:" + relaySocket.string(), "apply", FullMacroAreaFile().string()});
            if (run.exitCode == 0) {
                recorded = relay.Reports();
            }
        }
        return recorded;
    }();
    return reports;
}

// The recorded reports in a file for the floor program: each message after its length in two
// little-endian bytes.
const std::filesystem::path& RecordedReportsFile() {
    static const std::filesystem::path file = [] {
        const std::filesystem::path path = Folder() / "apply-reports.bin";
        std::ofstream out(path, std::ios::binary);
        for (const bench::WirePacket& report : RecordedApplyReports()) {
            const char length[2] = {static_cast<char>(report.size() & 0xFF),
                                    static_cast<char>(report.size() >> 8)};
            out.write(length, 2);
            out.write(reinterpret_cast<const char*>(report.data()),
                      static_cast<std::streamsize>(report.size()));
        }
        return path;
    }();
    return file;
}

// The floor measured in the same run: the reports of an apply sent straight to the simulator
// at 1 ms by a program with nothing of ours in it (sim_replay_client), each answer awaited, with
// the pause before EndSession; timed as a whole process, as the apply is.
struct AppliesBesideFloor {
    std::vector<ApplyRun> applies;
    std::vector<Seconds> floors;
    std::vector<Seconds> handOverFloors;  // the same with the answers handed to another thread
    std::string failure;
};

// kAt1msRuns applies at 1 ms and as many runs of the floor program, in turns, so that both meet
// the same machine.
const AppliesBesideFloor& AlternatingAt1ms() {
    static const AppliesBesideFloor runs = [] {
        AppliesBesideFloor result;
        if (RecordedApplyReports().empty()) {
            result.failure = "the reports of an apply could not be recorded";
            return result;
        }
        const std::vector<std::string> floorProgram = {
            Sibling("sim_replay_client").string(), SimulatorAt(1000).socket().string(),
            RecordedReportsFile().string(),
            std::to_string(
                std::chrono::duration_cast<std::chrono::microseconds>(kSessionEndPause).count())};
        std::vector<std::string> handOverProgram = floorProgram;
        handOverProgram.push_back("hand-over");
        for (int i = 0; i < kAt1msRuns; ++i) {
            const ApplyRun apply = Apply(SimulatorAt(1000));
            Clock::time_point start = Clock::now();
            const ProgramRun floor = RunProgram(floorProgram);
            const Seconds floorTime = Clock::now() - start;
            start = Clock::now();
            const ProgramRun handOver = RunProgram(handOverProgram);
            const Seconds handOverTime = Clock::now() - start;
            if (!apply.ok || floor.exitCode != 0 || handOver.exitCode != 0) {
                result = {};
                result.failure = "tessarinctl apply or sim_replay_client failed: " + apply.output +
                                 floor.output + handOver.output;
                return result;
            }
            result.applies.push_back(apply);
            result.floors.push_back(floorTime);
            result.handOverFloors.push_back(handOverTime);
        }
        return result;
    }();
    return runs;
}

// Gives the iterations the times of one floor program from the runs beside the applies;
// nothing when the runs failed.
const AppliesBesideFloor* ReportFloorRuns(benchmark::State& state,
                                          std::vector<Seconds> AppliesBesideFloor::*times) {
    if (!ProgramsPresent(state)) {
        return nullptr;
    }
    const AppliesBesideFloor& runs = AlternatingAt1ms();
    const std::vector<Seconds>& recorded = runs.*times;
    if (recorded.empty()) {
        state.SkipWithError(runs.failure.c_str());
        return nullptr;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        state.SetIterationTime(recorded[next++ % recorded.size()].count());
    }
    state.counters["reports"] = static_cast<double>(RecordedApplyReports().size());
    return &runs;
}

void BM_DeviceApplyAt1msSocketFloor(benchmark::State& state) {
    ReportFloorRuns(state, &AppliesBesideFloor::floors);
}

// The measured floor with the one hand-over an answer that the library's contract asks for: its
// callbacks never run on the thread that waits for the answer.
void BM_DeviceApplyAt1msHandOverFloor(benchmark::State& state) {
    const AppliesBesideFloor* runs = ReportFloorRuns(state, &AppliesBesideFloor::handOverFloors);
    if (runs == nullptr) {
        return;
    }
    Seconds handOvers{};
    for (std::size_t i = 0; i < runs->floors.size(); ++i) {
        handOvers += runs->handOverFloors[i] - runs->floors[i];
    }
    // What one hand-over adds, from the runs beside the plain floor.
    state.counters["us_per_hand_over"] = handOvers.count() * 1e6 /
                                         static_cast<double>(runs->floors.size()) /
                                         static_cast<double>(RecordedApplyReports().size());
}

void BM_DeviceApplyAt1ms(benchmark::State& state) {
    if (!ProgramsPresent(state)) {
        return;
    }
    const AppliesBesideFloor& runs = AlternatingAt1ms();
    if (runs.applies.empty()) {
        state.SkipWithError(runs.failure.c_str());
        return;
    }
    std::size_t next = 0;
    Seconds total{};
    for (auto _ : state) {
        const ApplyRun& run = runs.applies[next++ % runs.applies.size()];
        state.SetIterationTime(run.time.count());
        total += run.time;
    }
    const long long reports = runs.applies.front().reports;
    state.counters["reports"] = static_cast<double>(reports);
    state.counters["us_per_report"] = total.count() / static_cast<double>(state.iterations()) *
                                      1e6 / static_cast<double>(reports);
}

// The simulator's own share of a report with no latency: the same replay, per report.
void BM_SocketReportNoLatency(benchmark::State& state) {
    if (!ProgramsPresent(state)) {
        return;
    }
    const std::vector<bench::WirePacket>& reports = RecordedApplyReports();
    bench::SimSocketClient client(SimulatorAt(0).socket());
    if (reports.empty() || !client.connected()) {
        state.SkipWithError("the reports of an apply could not be recorded");
        return;
    }
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!client.Replay(reports, std::chrono::microseconds(0))) {
            state.SkipWithError("the simulator did not answer");
            return;
        }
        const Seconds time = Clock::now() - start;
        state.SetIterationTime(time.count() / static_cast<double>(reports.size()));
    }
}

// The same with one hand-over an answer to another thread, the floor of a report through the
// device library. A new connection each time; the reading thread's start (tens of µs) is timed
// with the 91 reports.
void BM_SocketReportNoLatencyHandOver(benchmark::State& state) {
    if (!ProgramsPresent(state)) {
        return;
    }
    const std::vector<bench::WirePacket>& reports = RecordedApplyReports();
    if (reports.empty()) {
        state.SkipWithError("the reports of an apply could not be recorded");
        return;
    }
    for (auto _ : state) {
        bench::SimSocketClient client(SimulatorAt(0).socket());
        const Clock::time_point start = Clock::now();
        if (!client.connected() ||
            !client.ReplayHandingOver(reports, std::chrono::microseconds(0))) {
            state.SkipWithError("the simulator did not answer");
            return;
        }
        const Seconds time = Clock::now() - start;
        state.SetIterationTime(time.count() / static_cast<double>(reports.size()));
    }
}

int ForwardControlAnswers(RequestEvent* event) {
    if (event->kind == PELLIX_EVENT_DATA && event->info->tag == kTagControl) {
        DeliverControlAnswer(event->info->data, event->info->count);
    }
    return 1;
}

// One report through the program's own path, in this process: the transport, the loaded
// library and the virtual keyboard with no latency, a status read at a time; no process start
// or file in the figure.
void BM_ReportThroughTheLibraryNoLatency(benchmark::State& state) {
    if (!ProgramsPresent(state)) {
        return;
    }
    ::setenv("TESSARIN_DEVICE", SimulatorAt(0).device().c_str(), 1);
    if (BindDeviceLibrary(Sibling("tessarinctl").parent_path()) != BindResult::Bound) {
        state.SkipWithError("the device library did not start");
        return;
    }
    RegisterControlRead(&ForwardControlAnswers);
    const DeviceReport request = BuildRequest(3, 48, 0);
    for (auto _ : state) {
        DeviceReport answer{};
        std::size_t received = 0;
        if (SendAndWait(request, answer, received) != kResultSuccess) {
            state.SkipWithError("the keyboard did not answer");
            break;
        }
    }
    DeviceApi().end();
    ::unsetenv("TESSARIN_DEVICE");
}

void BM_DeviceApplyNoLatency(benchmark::State& state) {
    MeasureApply(state, 0);
}
void BM_DeviceReportBudget(benchmark::State& state) {
    for (auto _ : state) {
        state.SetIterationTime(kReportBudgetAtNoLatency.count());
    }
}

BENCHMARK(BM_ToolStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceApplyAt1ms)
    ->Iterations(kAt1msRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceApplyAt1msFloor)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceApplyAt1msSocketFloor)
    ->Iterations(kAt1msRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceApplyAt1msHandOverFloor)
    ->Iterations(kAt1msRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceApplyNoLatency)->UseManualTime()->Unit(benchmark::kMillisecond);
// Each iteration takes two whole applies but counts only the difference: a fixed number.
BENCHMARK(BM_DeviceReportNoLatency)
    ->Iterations(kReportCostRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SocketReportNoLatency)->Iterations(50)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportThroughTheLibraryNoLatency)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SocketReportNoLatencyHandOver)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeviceReportBudget)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessarin

int main(int argc, char** argv) {
    return tessarin::bench::RunBenchmarksWithRatios(
        argc, argv,
        {{tessarin::At1msName("BM_DeviceApplyAt1ms"), "BM_DeviceApplyAt1msFloor/manual_time",
          tessarin::kApplyGoal},
         {tessarin::At1msName("BM_DeviceApplyAt1ms"),
          tessarin::At1msName("BM_DeviceApplyAt1msSocketFloor"), tessarin::kApplyGoal},
         {tessarin::At1msName("BM_DeviceApplyAt1ms"),
          tessarin::At1msName("BM_DeviceApplyAt1msHandOverFloor"), tessarin::kApplyGoal},
         {"BM_DeviceReportNoLatency/iterations:60/manual_time", "BM_DeviceReportBudget/manual_time",
          1.0},
         {"BM_ReportThroughTheLibraryNoLatency/real_time", "BM_DeviceReportBudget/manual_time",
          1.0},
         {"BM_ReportThroughTheLibraryNoLatency/real_time",
          "BM_SocketReportNoLatencyHandOver/iterations:50/manual_time", tessarin::kApplyGoal}});
}
