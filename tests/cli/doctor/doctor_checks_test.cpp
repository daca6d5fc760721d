/*
 * Runs the doctor's checks against a machine built from temporary folders, so sysfs, device files,
 * udev rules and login sessions are whatever a test writes. SetUp builds a machine without faults;
 * a test then breaks or adds one thing and looks at the status, text and fix of the check
 * concerned. The tray checks use a real session bus and a real X server started for the test. The
 * last tests cover the choice of the node to name in an access error, and the two report formats.
 */
#include "cli/doctor/doctor_checks.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/doctor/doctor_report.h"
#include "cli/json_reader.h"
#include "platform/health/keyboard_nodes.h"
#include "session_bus_process.h"
#include "support/scoped_app_paths.h"
#include "support/temp_folder.h"
#include "x_server_process.h"

namespace tessarin::cli {
namespace {

using tessarin::testing::BinFolder;
using tessarin::testing::SessionBusProcess;
using tessarin::testing::SourceFolder;
using tessarin::testing::TempFolder;
using tessarin::testing::WriteText;
using tessarin::testing::XServerProcess;
using ::testing::HasSubstr;

// Serves both as the user the checks run for and as the name of that user's file in the session
// folder.
constexpr uid_t kUser = 1000;
constexpr char kWatcher[] = "org.kde.StatusNotifierWatcher";

// A machine made of folders: sysfs with a keyboard node and another HID device, its device
// files, the packaged udev rule, a local session on seat0, the built device library.
class DoctorChecksTest : public ::testing::Test {
  public:  // the fault table's steps reach in
    void SetUp() override {
        // HID_ID holds bus, vendor and product in hexadecimal. Only the ids of hidraw3 are a
        // keyboard's; hidraw0 is there to be passed over.
        AddHidraw("hidraw0", "HID_ID=0003:0000046D:0000C52B");
        AddHidraw("hidraw3", "HID_ID=0003:00000c45:00007650");
        AddRule("usr/lib/udev/rules.d/70-tessarin.rules");
        AddUserSessions("3", {{"3", "ACTIVE=1\nSEAT=seat0\nREMOTE=0\n"}});
        environment_.sysRoot = temp_ / "sys";
        environment_.devRoot = temp_ / "dev";
        environment_.root = temp_ / "root";
        environment_.runRoot = temp_ / "run";
        environment_.uid = kUser;
        environment_.libraryFolder = BinFolder();
        // The real opening function, tried on the plain files in the temporary folder. It returns
        // 0 or an errno value, as do the functions that replace it in the tests.
        environment_.openForReadWrite = OpenForReadWrite;
        // Process id 0 means that no instance is running.
        environment_.runningInstance = [] { return pid_t{0}; };
    }

    // Follows the layout of sysfs, where the ids stand in the uevent file of the node's device.
    // The device file is an empty ordinary file, which is enough to be opened.
    void AddHidraw(const std::string& name, const std::string& hidId) {
        const auto device = temp_ / "sys" / "class" / "hidraw" / name / "device";
        std::filesystem::create_directories(device);
        WriteText(device / "uevent", "DRIVER=hid-generic\n" + hidId + "\nHID_NAME=x\n");
        std::filesystem::create_directories(temp_ / "dev");
        WriteText(temp_ / "dev" / name, "");
    }
    // `path` is relative to the machine's root. The rule comes from the source tree, and copying
    // fails if the target is already there.
    void AddRule(const std::string& path) {
        std::filesystem::create_directories((temp_ / "root" / path).parent_path());
        std::filesystem::copy_file(SourceFolder() / "assets/udev/70-tessarin.rules",
                                   temp_ / "root" / path);
    }
    // Follows the state files of systemd's login manager: one file for each user lists the session
    // ids, separated by blanks, and one file for each session describes it.
    void AddUserSessions(const std::string& list,
                         const std::vector<std::pair<std::string, std::string>>& sessions) {
        std::filesystem::create_directories(temp_ / "run/systemd/users");
        std::filesystem::create_directories(temp_ / "run/systemd/sessions");
        WriteText(temp_ / "run/systemd/users" / std::to_string(kUser), "SESSIONS=" + list + "\n");
        for (const auto& [id, text] : sessions) {
            WriteText(temp_ / "run/systemd/sessions" / id, text);
        }
    }

    // The one check of that name (the first when there are several).
    DoctorCheck Check(const std::string& name) {
        // Runs all checks anew on each call, so a change to the environment between two calls
        // takes effect.
        for (DoctorCheck& check : RunDoctorChecks(environment_)) {
            if (check.name == name) {
                return check;
            }
        }
        ADD_FAILURE() << "no check " << name;
        // The failure is already recorded; the empty check only lets the test go on.
        return {};
    }

    TempFolder temp_;
    DoctorEnvironment environment_;
};

TEST_F(DoctorChecksTest, AWellSetUpMachineHasEveryCheckOk) {
    SessionBusProcess bus;
    ASSERT_TRUE(bus.ready());
    ASSERT_TRUE(bus.OwnName(kWatcher));
    environment_.sessionBusAddress = bus.address();
    environment_.runningInstance = [] { return pid_t{4321}; };

    const std::vector<DoctorCheck> checks = RunDoctorChecks(environment_);
    std::vector<std::string> names;
    for (const DoctorCheck& check : checks) {
        names.push_back(check.name);
        EXPECT_EQ(check.status, CheckStatus::Ok) << check.name << ": " << check.text;
        EXPECT_EQ(check.fix, "") << check.name;
    }
    // The order counts too, as the lines below pick checks by position. With a single keyboard
    // there is one access check.
    EXPECT_EQ(names, (std::vector<std::string>{"keyboards", "access", "udev-rule", "seat",
                                               "library", "tray", "instance"}));
    EXPECT_FALSE(BlocksUse(checks));
    EXPECT_THAT(checks[0].text, HasSubstr((temp_ / "dev/hidraw3").string()));
    EXPECT_THAT(checks[0].text, ::testing::Not(HasSubstr("hidraw0")));
    EXPECT_THAT(checks[2].text, HasSubstr("usr/lib/udev/rules.d/70-tessarin.rules"));
    EXPECT_THAT(checks[3].text, HasSubstr("seat0"));
    EXPECT_THAT(checks[6].text, HasSubstr("4321"));
}

TEST_F(DoctorChecksTest, EachFaultIsFoundWithItsFix) {
    // `what` labels failures, `breakIt` damages the fresh machine, and the rest is what the check
    // named `check` must then report.
    struct Case {
        const char* what;
        std::function<void(DoctorChecksTest&)> breakIt;
        const char* check;
        CheckStatus status;
        const char* textPart;
    };
    const std::vector<Case> cases = {
        {"no keyboard",
         [](auto& t) { std::filesystem::remove_all(t.temp_ / "sys/class/hidraw/hidraw3"); },
         "keyboards", CheckStatus::Problem, "no hidraw node"},
        {"device file missing", [](auto& t) { std::filesystem::remove(t.temp_ / "dev/hidraw3"); },
         "access", CheckStatus::Problem, "device file is missing"},
        {"no permission",
         [](auto& t) {
             // Refuses by way of the opening function, since removing the file's rights would not
             // stop a test run as root.
             t.environment_.openForReadWrite = [](const std::filesystem::path&) { return EACCES; };
         },
         "access", CheckStatus::Problem, "no read and write access"},
        {"no rule",
         [](auto& t) { std::filesystem::remove_all(t.temp_ / "root/usr/lib/udev/rules.d"); },
         "udev-rule", CheckStatus::Problem, "no udev rule"},
        {"rule hidden by a local file of the same name",
         [](auto& t) {
             // udev lets a file in /etc replace the one of the same name in /usr/lib, so this file
             // without rules switches the packaged rule off.
             std::filesystem::create_directories(t.temp_ / "root/etc/udev/rules.d");
             WriteText(t.temp_ / "root/etc/udev/rules.d/70-tessarin.rules", "# emptied\n");
         },
         "udev-rule", CheckStatus::Problem, "no udev rule"},
        {"remote session only",
         [](auto& t) {
             // Session 3 is local but not active, and session 7 is active but remote, so no
             // session is both.
             t.AddUserSessions("3 7",
                               {{"3", "ACTIVE=0\nSEAT=seat0\n"}, {"7", "ACTIVE=1\nREMOTE=1\n"}});
         },
         "seat", CheckStatus::Warning, "no local active session"},
        {"no login manager", [](auto& t) { std::filesystem::remove_all(t.temp_ / "run/systemd"); },
         "seat", CheckStatus::Warning, "no login manager"},
        {"library missing", [](auto& t) { t.environment_.libraryFolder = t.temp_.path(); },
         "library", CheckStatus::Problem, "missing or cannot be loaded"},
        {"library not a library",
         [](auto& t) {
             // The file exists this time, so the loader's own reason has to follow the colon.
             WriteText(t.temp_ / "libpellix.so", "not a library");
             t.environment_.libraryFolder = t.temp_.path();
         },
         "library", CheckStatus::Problem, "cannot be loaded: "},
        {"no session bus", [](auto& t) { t.environment_.sessionBusAddress = ""; }, "tray",
         CheckStatus::Warning, "no session bus"},
        {"bus not answering",
         [](auto& t) {
             // Nothing listens at this path, so the address is well formed but the connection
             // fails.
             t.environment_.sessionBusAddress = "unix:path=" + (t.temp_ / "nobus").string();
         },
         "tray", CheckStatus::Warning, "cannot be reached"},
    };
    for (const Case& c : cases) {
        // Each case starts from a new machine, or the faults would add up. The folder has to be
        // emptied first, because SetUp copies the rule and cannot copy over an existing one.
        TearDown();
        std::filesystem::remove_all(temp_.path());
        std::filesystem::create_directories(temp_.path());
        SetUp();
        // SetUp leaves the bus address alone, so it is set here for each case. The tray check then
        // warns in the cases about other checks, which must not count as blocking.
        environment_.sessionBusAddress = "unix:path=" + (temp_ / "nobus").string();
        c.breakIt(*this);
        const DoctorCheck check = Check(c.check);
        EXPECT_EQ(check.status, c.status) << c.what << ": " << check.text;
        EXPECT_THAT(check.text, HasSubstr(c.textPart)) << c.what;
        EXPECT_NE(check.fix, "") << c.what;
        // A problem blocks use and a warning does not, judged over all checks and not only the
        // broken one.
        EXPECT_EQ(BlocksUse(RunDoctorChecks(environment_)), c.status == CheckStatus::Problem)
            << c.what;
    }
}

TEST_F(DoctorChecksTest, ABusWithoutTheTrayWatcherIsAWarning) {
    SessionBusProcess bus;
    ASSERT_TRUE(bus.ready());
    // The bus answers and has a client with a name, so only the missing watcher can be the reason
    // for the warning.
    ASSERT_TRUE(bus.OwnName("org.example.SomethingElse"));
    environment_.sessionBusAddress = bus.address();
    const DoctorCheck tray = Check("tray");
    EXPECT_EQ(tray.status, CheckStatus::Warning);
    EXPECT_THAT(tray.text, HasSubstr("no system tray"));
    EXPECT_THAT(tray.fix, HasSubstr("AppIndicator"));
}

TEST_F(DoctorChecksTest, WithoutTheWatcherAnX11TrayIsLookedFor) {
    // Without a bus address the watcher cannot be found, which leaves the X11 tray. The steps go
    // from no X server, to a server without a tray, to one with a tray.
    environment_.sessionBusAddress = "";
    // Names a file that does not exist, which keeps the cookies of the user running the test out
    // of it.
    environment_.xauthority = temp_ / "no-cookies";
    environment_.display = ":59999";
    EXPECT_EQ(Check("tray").status, CheckStatus::Warning);
    EXPECT_THAT(Check("tray").text, HasSubstr("no X server"));

    XServerProcess x;
    ASSERT_TRUE(x.ready());
    environment_.display = x.display();
    EXPECT_EQ(Check("tray").status, CheckStatus::Warning);
    EXPECT_THAT(Check("tray").text, HasSubstr("no X11 tray on the display " + x.display()));

    ASSERT_TRUE(x.StartTray());
    const DoctorCheck tray = Check("tray");
    EXPECT_EQ(tray.status, CheckStatus::Ok) << tray.text;
    EXPECT_THAT(tray.text, HasSubstr("X11 system tray"));
}

TEST_F(DoctorChecksTest, RootWithoutTheRuleIsWarnedOnly) {
    std::filesystem::remove_all(temp_ / "root/usr/lib/udev/rules.d");
    // Root can open the nodes without the rule, so the same lack that is a problem for user 1000
    // is only a warning.
    environment_.uid = 0;
    EXPECT_EQ(Check("udev-rule").status, CheckStatus::Warning);
}

TEST_F(DoctorChecksTest, EveryKeyboardNodeHasItsAccessLine) {
    // The same ids as hidraw3 but in capitals: hexadecimal digits of either case must be
    // recognized.
    AddHidraw("hidraw7", "HID_ID=0003:00000C45:00007650");
    // Only the second keyboard is refused, so the two access checks must differ.
    environment_.openForReadWrite = [this](const std::filesystem::path& file) {
        return file == temp_ / "dev/hidraw7" ? EACCES : 0;
    };
    std::vector<DoctorCheck> access;
    for (const DoctorCheck& check : RunDoctorChecks(environment_)) {
        if (check.name == "access") {
            access.push_back(check);
        }
    }
    // One check for each keyboard, in the order of the nodes; hidraw0 gets none.
    ASSERT_EQ(access.size(), 2u);
    EXPECT_EQ(access[0].status, CheckStatus::Ok);
    EXPECT_EQ(access[1].status, CheckStatus::Problem);
    EXPECT_THAT(access[1].text, HasSubstr("hidraw7"));
}

// The tool names the first node it may not open; a missing or broken node is no access fault.
TEST_F(DoctorChecksTest, TheFirstRefusedNodeIsTheOneTheToolNames) {
    AddHidraw("hidraw7", "HID_ID=0003:00000C45:00007650");
    AddHidraw("hidraw9", "HID_ID=0003:00000C45:00007650");
    // Finds the three keyboards hidraw3, hidraw7 and hidraw9, in that order.
    const std::vector<KeyboardNode> nodes =
        FindKeyboardNodes(environment_.sysRoot, environment_.devRoot);
    struct Case {
        int hidraw3, hidraw7, hidraw9;
        const char* named;
    };
    // First case: hidraw3 opens and both others are refused, so the earlier one, hidraw7, is
    // named. Second: ENOENT and EIO are no refusals, so the search goes on to hidraw9 with EPERM.
    // Third: one node opens, one is missing and one is broken, so no node is named.
    for (const Case c : {Case{0, EACCES, EPERM, "hidraw7"}, Case{ENOENT, EIO, EPERM, "hidraw9"},
                         Case{0, ENOENT, EIO, nullptr}}) {
        const auto refused = FirstRefusedNode(nodes, [&](const std::filesystem::path& file) {
            return file.filename() == "hidraw3"   ? c.hidraw3
                   : file.filename() == "hidraw7" ? c.hidraw7
                                                  : c.hidraw9;
        });
        if (c.named == nullptr) {
            EXPECT_FALSE(refused.has_value());
        } else {
            ASSERT_TRUE(refused.has_value()) << c.named;
            EXPECT_EQ(refused->deviceFile, temp_ / "dev" / c.named);
        }
    }
}

TEST_F(DoctorChecksTest, ReportsGiveOneLineACheckAndJsonForScripts) {
    // A missing device file makes the access check a problem, which gives the text a fix to print
    // and the JSON a false "ok".
    std::filesystem::remove(temp_ / "dev/hidraw3");
    const std::vector<DoctorCheck> checks = RunDoctorChecks(environment_);

    const std::string text = DoctorText(checks);
    std::size_t statusLines = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        for (const char* status : {"ok ", "warning ", "problem ", "skipped "}) {
            // Searching backwards from position 0 can match only at the start of the line. Fix
            // lines are indented and so are not counted, which leaves one line for each check.
            statusLines += line.rfind(status, 0) == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(statusLines, checks.size()) << text;
    EXPECT_THAT(text, HasSubstr("\n         fix: replug the keyboard"));

    JsonValue json;
    std::string error;
    ASSERT_TRUE(ParseJson(DoctorJson(checks), json, error)) << error;
    ASSERT_NE(json.Member("ok"), nullptr);
    // The accessors return pointers, so the members are checked to exist before their values are
    // read.
    EXPECT_EQ(*json.Member("ok")->AsBool(), false);
    ASSERT_NE(json.Member("checks"), nullptr);
    const JsonValue::Array& list = *json.Member("checks")->AsArray();
    ASSERT_EQ(list.size(), checks.size());
    // The JSON list keeps the order of the checks, so access comes second, after keyboards.
    EXPECT_EQ(*list[1].Member("name")->AsString(), u"access");
    EXPECT_EQ(*list[1].Member("status")->AsString(), u"problem");
    // The last check, instance, has no fix to offer; scripts get null for that, not an empty
    // string.
    EXPECT_TRUE(list.back().Member("fix")->IsNull());
}

}  // namespace
}  // namespace tessarin::cli
