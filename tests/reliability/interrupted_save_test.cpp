#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "killable_process.h"
#include "model/profile/profile_file.h"
#include "save_watch.h"
#include "support/scoped_app_paths.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

constexpr int kDefaultKills = 50;
constexpr int kKeyboardMacros = 100;  // big files: a profile file of about 1.6 MB
constexpr int kDesktopSavesToCountFrom = 3;
constexpr auto kPressPause = std::chrono::milliseconds(100);

int KillsInAll() {
    const char* value = std::getenv("TESSARIN_KILL_ROUNDS");
    const int kills = value != nullptr ? std::atoi(value) : kDefaultKills;
    return kills > 0 ? kills : kDefaultKills;
}

// The desktop program's kills cost a start each; the tool's are cheaper.
int DesktopKills() {
    return KillsInAll() * 2 / 5;
}

// One seed for the run; each test draws its moments from its own sequence of it.
std::uint64_t Seed() {
    static const std::uint64_t seed = [] {
        const char* value = std::getenv("TESSARIN_KILL_SEED");
        return value != nullptr ? std::strtoull(value, nullptr, 10) : std::random_device{}();
    }();
    return seed;
}

std::optional<Bytes> ContentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Describe(const std::optional<Bytes>& content) {
    return content ? std::to_string(content->size()) + " bytes" : "absent";
}

// The file holds what it held before the save or what the save writes, whole.
::testing::AssertionResult OldOrNew(const fs::path& file, const std::optional<Bytes>& before,
                                    const Bytes& written) {
    const std::optional<Bytes> content = ContentOf(file);
    if (content == before || content == written) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << file.filename() << " holds " << Describe(content) << ", neither the old content ("
           << Describe(before) << ") nor the new (" << written.size() << " bytes)";
}

// The folders are the test's own: any dot file in them is a writer's temporary file.
std::set<fs::path> Temporaries(const std::vector<fs::path>& folders) {
    std::set<fs::path> found;
    for (const fs::path& folder : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with(".")) {
                found.insert(entry.path());
            }
        }
    }
    return found;
}

// A kill moment: a delay after the program's start, or after the start or the end of one of
// its saves (counted from 1) as the watched folders show them.
struct Moment {
    enum class From { ProgramStart, SaveStart, SaveEnd };
    From from = From::ProgramStart;
    int save = 0;
    microseconds delay{0};
};

std::string Describe(const Moment& moment) {
    const std::string save = " of save " + std::to_string(moment.save);
    const std::string after = moment.from == Moment::From::ProgramStart ? "the program's start"
                              : moment.from == Moment::From::SaveStart  ? "the start" + save
                                                                        : "the end" + save;
    return std::to_string(moment.delay.count()) + " us after " + after;
}

class Moments {
  public:
    Moments(std::uint64_t seed, std::uint64_t sequence) : random_(seed + sequence) {}

    // One moment in five falls anywhere up to the program's first save (`firstSave` after its
    // start, as a run to the end showed). Of the others, two in three fall within 3 ms after
    // the start of one of its first `saves` saves, while the file is written and flushed, and
    // one in three within 1 ms after the end of one.
    Moment Next(microseconds firstSave, int saves) {
        if (OneIn(5)) {
            return {Moment::From::ProgramStart, 0,
                    microseconds(Draw(0, firstSave.count() * 5 / 4))};
        }
        const int save = static_cast<int>(Draw(1, saves));
        if (OneIn(3)) {
            return {Moment::From::SaveEnd, save, microseconds(Draw(0, 1000))};
        }
        return {Moment::From::SaveStart, save, microseconds(Draw(0, 3000))};
    }
    bool OneIn(int n) { return Draw(0, n - 1) == 0; }

  private:
    long long Draw(long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(random_);
    }

    std::mt19937_64 random_;
};

// Kills the process at the moment; false when it had ended by itself before.
bool KillAt(KillableProcess& process, SaveWatch& watch, const Moment& moment,
            Clock::time_point started) {
    const auto running = [&process] { return process.Running(); };
    bool came = true;
    switch (moment.from) {
        case Moment::From::ProgramStart:
            std::this_thread::sleep_until(started + moment.delay);
            break;
        case Moment::From::SaveStart:
            came = watch.WaitForStarts(moment.save, running);
            std::this_thread::sleep_for(moment.delay);
            break;
        case Moment::From::SaveEnd:
            came = watch.WaitForEnds(moment.save, running);
            std::this_thread::sleep_for(moment.delay);
            break;
    }
    if (!came && process.Running()) {
        ADD_FAILURE() << "save " << moment.save << " did not come";
    }
    const bool killed = process.Kill();
    watch.Drain();
    return killed;
}

// Presses the virtual keyboard's profile key over and over while it lives; the desktop
// program follows each change of profile by reading the keyboard into its working profile.
class ProfileKeyPresser {
  public:
    explicit ProfileKeyPresser(fs::path socket)
        : thread_([this, socket = std::move(socket)] {
              while (!stop_) {
                  RunCtl(socket, "press profile");
                  std::this_thread::sleep_for(kPressPause);
              }
          }) {}
    ~ProfileKeyPresser() {
        stop_ = true;
        thread_.join();
    }
    ProfileKeyPresser(const ProfileKeyPresser&) = delete;
    ProfileKeyPresser& operator=(const ProfileKeyPresser&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Temporary files a kill left: gone once a later run of the same program has saved there
// (the program removes them before).
class LeftFiles {
  public:
    explicit LeftFiles(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

    // After a round: when it saved, the earlier rounds' files must be gone; then notes its own.
    ::testing::AssertionResult AfterRound(bool saved) {
        ::testing::AssertionResult result = ::testing::AssertionSuccess();
        if (saved) {
            for (const fs::path& file : pending_) {
                if (fs::exists(file)) {
                    result = ::testing::AssertionFailure()
                             << file.filename() << " was left by a killed save and is still there";
                }
            }
            removed_ += static_cast<int>(pending_.size());
            pending_.clear();
        }
        const std::set<fs::path> now = Temporaries(folders_);
        for (const fs::path& file : now) {
            if (pending_.insert(file).second) {
                ++left_;
            }
        }
        return result;
    }

    int left() const { return left_; }
    int removed() const { return removed_; }

  private:
    std::vector<fs::path> folders_;
    std::set<fs::path> pending_;
    int left_ = 0;
    int removed_ = 0;
};

// The desktop program (a copy under a name of its own, for the instance search) and the tool,
// with their per-user folders in a temporary folder, against a virtual keyboard that holds
// 100 macros, so that the working profile and a backup are large files.
class InterruptedSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        program_ = root_ / "program";
        fs::create_directories(program_);
        desktop_ = program_ / ("tessarin-kill-" + std::to_string(::getpid()));
        fs::copy_file(BinFolder() / "tessarin", desktop_);
        fs::copy_file(BinFolder() / "libpellix.so", program_ / "libpellix.so");
        for (const char* name : {"Lang0409.ini", "Lang0804.ini", "Lang0404.ini"}) {
            fs::copy_file(BinFolder() / name, program_ / name);
        }
        fs::create_directory_symlink(BinFolder() / "Skins", program_ / "Skins");
        for (const fs::path& folder :
             {root_ / "run", root_ / "home", DataFolder(), ConfigFolder(), OutFolder()}) {
            fs::create_directories(folder);
        }
        fs::permissions(root_ / "run", fs::perms::owner_all);

        keyboard_.emplace(root_ / "kbd.sock");
        ASSERT_TRUE(keyboard_->ready());
        Set("XDG_RUNTIME_DIR", (root_ / "run").string());
        Set("XDG_CONFIG_HOME", (root_ / "config").string());
        Set("XDG_DATA_HOME", (root_ / "data").string());
        Set("HOME", (root_ / "home").string());
        Set("QT_QPA_PLATFORM", "offscreen");
        Set("LC_ALL", "C");
        Set("TESSARIN_DEVICE", keyboard_->DeviceSelection());
        for (const char* name : {"TESSARIN_EXIT_WHEN_READY", "TESSARIN_TRACE", "LANG"}) {
            Unset(name);
        }
        const fs::path macros = root_ / "macros.fwc";
        WriteProfileWithMacros(macros);
        KillableProcess apply(Tool(), {"apply", macros.string()}, Log());
        ASSERT_EQ(apply.Wait(), 0) << "the keyboard did not take the macros";
    }

    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    void Set(const std::string& name, const std::string& value) {
        Keep(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Keep(name);
        ::unsetenv(name.c_str());
    }
    void Keep(const std::string& name) {
        if (!saved_.contains(name)) {
            const char* value = std::getenv(name.c_str());
            saved_[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }

    static void WriteProfileWithMacros(const fs::path& file) {
        std::lock_guard lock(ModelLock());
        FreeModel();
        ASSERT_TRUE(NewProfileImage({}, 0, ImageDestination::Model));
        for (int i = 0; i < kKeyboardMacros; ++i) {
            auto block = std::make_unique<MacroBlock>();
            const std::u16string name = u"Macro " + std::u16string(1, char16_t(u'A' + i % 26));
            std::copy(name.begin(), name.end(), block->name);
            block->loopCount = 1;
            block->macroId = static_cast<std::uint16_t>(i + 1);
            block->actionCount = 2;
            block->actions[0] = {10, 0x01E, 0};
            block->actions[1] = {10, 0x01E, 1};
            Model().macros.push_back(*block);
        }
        ASSERT_TRUE(SaveProfileFile(file, false));
        FreeModel();
    }

    fs::path DataFolder() const { return root_ / "data" / "Vorlo"; }
    fs::path ConfigFolder() const { return root_ / "config" / "Vorlo"; }
    fs::path OutFolder() const { return root_ / "out"; }
    fs::path Log() const { return root_ / "programs.log"; }
    static fs::path Tool() { return BinFolder() / "tessarinctl"; }

    std::string LastLog() const {
        const std::optional<Bytes> log = ContentOf(Log());
        if (!log) {
            return {};
        }
        const std::size_t keep = std::min<std::size_t>(log->size(), 2000);
        return "\nlast output of the programs:\n" + std::string(log->end() - keep, log->end());
    }

    static void Announce(const char* what, int kills) {
        const auto seed = static_cast<unsigned long long>(Seed());
        std::printf("%s: %d kills, seed %llu (TESSARIN_KILL_SEED=%llu draws the same moments)\n",
                    what, kills, seed, seed);
    }

    TempFolder root_;
    fs::path program_;
    fs::path desktop_;
    std::optional<SimProcess> keyboard_;
    std::map<std::string, std::optional<std::string>> saved_;
};

// The old contents the desktop program finds at each start: a store that leaves the language
// to be chosen (the program stores its choice at the first text lookup), and a working profile
// without the keyboard's macros (rewritten from the keyboard when it is found). Both are
// rewritten whole; the store keeps its length, so only its bytes tell old from new.
class DesktopFiles {
  public:
    DesktopFiles(const fs::path& data, const fs::path& config)
        : working_(data / kWorkingProfileName),
          store_(config / "settings.store"),
          oldStore_(kOldStore.begin(), kOldStore.end()) {
        const fs::path defaults = data / "default.fwc";
        NewProfileImage(defaults, 0, ImageDestination::File);
        oldWorking_ = ContentOf(defaults).value_or(Bytes{});
        fs::remove(defaults);
    }

    void PutOld() const {
        WriteBytes(store_, oldStore_);
        WriteBytes(working_, oldWorking_);
    }

    const fs::path& working() const { return working_; }
    const fs::path& store() const { return store_; }
    const Bytes& oldWorking() const { return oldWorking_; }
    const Bytes& oldStore() const { return oldStore_; }

  private:
    static constexpr std::string_view kOldStore =
        "# Tessarin user settings\n[Software\\Vorlo]\ndwLanguageId=dword:00000000\n";
    fs::path working_;
    fs::path store_;
    Bytes oldStore_;
    Bytes oldWorking_;
};

TEST_F(InterruptedSaveTest, KilledDesktopProgramLeavesEachFileOldOrNew) {
    const int kills = DesktopKills();
    Announce("desktop program", kills);
    const DesktopFiles files(DataFolder(), ConfigFolder());
    const std::vector<fs::path> folders{DataFolder(), ConfigFolder()};

    // A run until the store and three working profiles are saved gives the new contents.
    microseconds firstSave{0};
    Bytes newStore;
    std::set<Bytes> newWorking;
    long storeSaves = 0;
    {
        files.PutOld();
        SaveWatch watch(folders);
        const auto started = Clock::now();
        KillableProcess program(desktop_, {}, Log());
        ProfileKeyPresser presser(keyboard_->socket());
        const auto running = [&program] { return program.Running(); };
        ASSERT_TRUE(watch.WaitForStarts(1, running)) << LastLog();
        firstSave = std::chrono::duration_cast<microseconds>(Clock::now() - started);
        const auto count = [&watch](const char* name) {
            return std::count(watch.saved().begin(), watch.saved().end(), name);
        };
        while (count(kWorkingProfileName) < 3 || count("settings.store") < 1) {
            ASSERT_TRUE(watch.WaitForEnds(static_cast<int>(watch.saved().size()) + 1, running))
                << LastLog();
            if (watch.saved().back() == kWorkingProfileName) {
                newWorking.insert(*ContentOf(files.working()));
            }
        }
        program.Kill();
        watch.Drain();
        storeSaves = std::count(watch.saved().begin(), watch.saved().end(), "settings.store");
        newStore = *ContentOf(files.store());
    }
    ASSERT_EQ(storeSaves, 1) << "the store is written once, at the first text lookup";
    // Read between saves, an atomically saved file is always whole.
    ASSERT_EQ(newWorking.size(), 1U) << "the working profile read between its saves differs";
    ASSERT_NE(*newWorking.begin(), files.oldWorking());
    ASSERT_NE(newStore, files.oldStore());
    const Bytes& newProfile = *newWorking.begin();
    std::printf("desktop program: first save after %lld us\n",
                static_cast<long long>(firstSave.count()));

    Moments moments(Seed(), 0);
    LeftFiles left(folders);
    for (int round = 1; round <= kills; ++round) {
        const Moment moment = moments.Next(firstSave, kDesktopSavesToCountFrom);
        SCOPED_TRACE("kill " + std::to_string(round) + ", " + Describe(moment));
        files.PutOld();
        SaveWatch watch(folders);
        const auto started = Clock::now();
        KillableProcess program(desktop_, {}, Log());
        {
            ProfileKeyPresser presser(keyboard_->socket());
            ASSERT_TRUE(KillAt(program, watch, moment, started))
                << "the desktop program ended by itself" << LastLog();
        }
        EXPECT_TRUE(OldOrNew(files.store(), files.oldStore(), newStore));
        EXPECT_TRUE(OldOrNew(files.working(), files.oldWorking(), newProfile));
        EXPECT_TRUE(left.AfterRound(watch.starts() > 0));
    }

    // A start to the end removes what the last kills left.
    KillableProcess restart(desktop_, {}, Log(), {"TESSARIN_EXIT_WHEN_READY=1"});
    EXPECT_EQ(restart.Wait(), 0) << LastLog();
    EXPECT_TRUE(left.AfterRound(true));
    EXPECT_EQ(Temporaries(folders), std::set<fs::path>());
    std::printf("desktop program: %d temporary files left by kills, %d removed at a later start\n",
                left.left(), left.removed());
}

// The start removes the temporary files of the program's own files, also of those it does not
// write at start (the settings file, the autostart entry), and nothing else.
TEST_F(InterruptedSaveTest, DesktopStartRemovesWhatKilledSavesLeft) {
    const fs::path autostart = root_ / "config" / "autostart";
    fs::create_directories(autostart);
    const std::vector<fs::path> left{
        DataFolder() / ".wskb.ini.Left12",
        DataFolder() / (std::string(".") + kWorkingProfileName + ".x9Y8z7"),
        ConfigFolder() / ".settings.store.Left12",
        autostart / ".tessarin.desktop.Left12",
    };
    const std::vector<fs::path> others{
        DataFolder() / ".wskb.ini.Left1",    DataFolder() / ".wskb.ini.Left12.bak",
        DataFolder() / "notes.txt",          ConfigFolder() / ".settings.Left12",
        autostart / ".other.desktop.Left12",
    };
    for (const fs::path& file : left) {
        WriteText(file, "left by a killed save");
    }
    for (const fs::path& file : others) {
        WriteText(file, "not a temporary file of the program");
    }
    KillableProcess program(desktop_, {}, Log(), {"TESSARIN_EXIT_WHEN_READY=1"});
    ASSERT_EQ(program.Wait(), 0) << LastLog();
    for (const fs::path& file : left) {
        EXPECT_FALSE(fs::exists(file)) << file;
    }
    for (const fs::path& file : others) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
}

TEST_F(InterruptedSaveTest, KilledToolLeavesTheFileOldOrNew) {
    const int kills = KillsInAll() - DesktopKills();
    Announce("tessarinctl", kills);
    const fs::path file = OutFolder() / "profile.fwc";
    const std::vector<fs::path> folders{OutFolder()};

    // `new` writes the default profile, `backup` the keyboard's 100 macros: each replaces the
    // other's file. A run to the end of each gives what it writes.
    struct Command {
        std::string name;
        Bytes writes;
        microseconds firstSave{0};
    };
    std::vector<Command> commands{{"new", {}, {}}, {"backup", {}, {}}};
    for (Command& command : commands) {
        SaveWatch watch(folders);
        const auto started = Clock::now();
        KillableProcess tool(Tool(), {command.name, file.string()}, Log());
        const auto running = [&tool] { return tool.Running(); };
        ASSERT_TRUE(watch.WaitForStarts(1, running)) << LastLog();
        command.firstSave = std::chrono::duration_cast<microseconds>(Clock::now() - started);
        ASSERT_EQ(tool.Wait(), 0) << command.name << LastLog();
        command.writes = *ContentOf(file);
        std::printf("tessarinctl %s: first save after %lld us\n", command.name.c_str(),
                    static_cast<long long>(command.firstSave.count()));
    }
    ASSERT_NE(commands[0].writes, commands[1].writes);

    Moments moments(Seed(), 1);
    LeftFiles left(folders);
    std::optional<Bytes> content = ContentOf(file);
    int killed = 0;
    int round = 0;
    while (killed < kills && round < kills * 10) {
        ++round;
        // Now and then the file is new.
        if (moments.OneIn(4)) {
            fs::remove(file);
            content.reset();
        }
        const Command& command = content == commands[0].writes ? commands[1] : commands[0];
        const Moment moment = moments.Next(command.firstSave, 1);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + command.name + ", " +
                     Describe(moment));
        SaveWatch watch(folders);
        const auto started = Clock::now();
        KillableProcess tool(Tool(), {command.name, file.string()}, Log());
        if (KillAt(tool, watch, moment, started)) {
            ++killed;
            EXPECT_TRUE(OldOrNew(file, content, command.writes));
        } else {
            EXPECT_EQ(tool.Wait(), 0) << LastLog();
            EXPECT_EQ(ContentOf(file), command.writes);
        }
        EXPECT_TRUE(left.AfterRound(watch.starts() > 0));
        content = ContentOf(file);
    }
    EXPECT_EQ(killed, kills);

    KillableProcess rewrite(Tool(), {"new", file.string()}, Log());
    EXPECT_EQ(rewrite.Wait(), 0) << LastLog();
    EXPECT_TRUE(left.AfterRound(true));
    EXPECT_EQ(Temporaries(folders), std::set<fs::path>());
    std::printf(
        "tessarinctl: %d rounds, %d temporary files left by kills, %d removed at its next "
        "save\n",
        round, left.left(), left.removed());
}

}  // namespace
}  // namespace tessarin::testing
