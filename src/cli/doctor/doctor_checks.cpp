/*
 * Turns the state of the machine into a list of findings that say whether the keyboard can be
 * used. RunDoctorChecks looks up the keyboard nodes once, shares them between the first two
 * checks, and then runs the others, which read just the DoctorEnvironment they are given. A check
 * that finds a fault returns it as an entry and does not stop the ones after it, so one run
 * reports several faults together. SystemDoctorEnvironment fills the environment from the running
 * system, and BlocksUse reduces the finished list to one yes or no.
 */
#include "cli/doctor/doctor_checks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "device/binding/device_library_binding.h"
#include "platform/health/keyboard_nodes.h"
#include "platform/health/seat_session.h"
#include "platform/health/session_bus.h"
#include "platform/health/udev_rule.h"
#include "platform/health/x11_tray.h"
#include "platform/instance/single_instance.h"
#include "platform/system/environment.h"

namespace tessarin::cli {
namespace {

// Reloading alone affects later device events; the trigger replays events for hidraw devices that
// are already plugged in, so a new rule reaches them without a replug. The access and udev-rule
// checks both quote this command.
constexpr const char* kReloadRules =
    "sudo udevadm control --reload-rules && sudo udevadm trigger --subsystem-match=hidraw";
constexpr const char* kReinstall =
    "reinstall the package 'tessarin' (or run 'sudo cmake --install build' again)";
constexpr const char* kTrayWatcher = "org.kde.StatusNotifierWatcher";

DoctorCheck KeyboardsCheck(const std::vector<KeyboardNode>& nodes) {
    if (nodes.empty()) {
        return {"keyboards", CheckStatus::Problem, "no hidraw node of a keyboard 0C45:7650",
                "connect the keyboard to a USB port ('lsusb' lists it as 0c45:7650); without it "
                "the programs can use the virtual keyboard (--device sim)"};
    }
    // Joined with ", " for the one-line text: nodes /dev/hidraw2 and /dev/hidraw3 give "2 keyboard
    // nodes: /dev/hidraw2, /dev/hidraw3".
    std::string names;
    for (const KeyboardNode& node : nodes) {
        names += (names.empty() ? "" : ", ") + node.deviceFile.string();
    }
    return {"keyboards", CheckStatus::Ok,
            std::to_string(nodes.size()) + " keyboard node" + (nodes.size() == 1 ? "" : "s") +
                ": " + names,
            ""};
}

// Tries to open each node and sorts the errno by what the user can do about it. All entries carry
// the name "access", so with two nodes the name occurs twice and cannot serve as a unique key.
std::vector<DoctorCheck> AccessChecks(const std::vector<KeyboardNode>& nodes,
                                      const DoctorEnvironment& environment) {
    // The missing keyboard is already a Problem of KeyboardsCheck; Skipped keeps the topic in the
    // report without counting the same fault twice.
    if (nodes.empty()) {
        return {{"access", CheckStatus::Skipped, "no keyboard node to check", ""}};
    }
    std::vector<DoctorCheck> checks;
    for (const KeyboardNode& node : nodes) {
        const std::string file = node.deviceFile.string();
        const int error = environment.openForReadWrite(node.deviceFile);
        if (error == 0) {
            checks.push_back({"access", CheckStatus::Ok, file + ": read and write", ""});
        } else if (error == ENOENT) {
            // The node list comes from an earlier scan, so a keyboard unplugged between the scan
            // and this open can end up here too.
            checks.push_back({"access", CheckStatus::Problem,
                              file + ": listed by the kernel but the device file is missing",
                              "replug the keyboard; check that udev runs ('systemctl status "
                              "systemd-udevd')"});
        } else if (error == EACCES || error == EPERM) {
            // The advice joins the rule and a local login because uaccess grants access to the
            // user active at the seat: the rule without such a login gives nothing.
            checks.push_back(
                {"access", CheckStatus::Problem,
                 file + ": no read and write access (" + std::strerror(error) + ")",
                 std::string("install the udev rule and log in at the machine's own screen, then "
                             "replug the keyboard or run: ") +
                     kReloadRules});
        } else {
            // Any other errno has no specific advice, so the system's error text is what tells the
            // cause.
            checks.push_back({"access", CheckStatus::Problem,
                              file + ": cannot be opened (" + std::strerror(error) + ")",
                              "replug the keyboard; if that does not help, try another USB "
                              "port"});
        }
    }
    return checks;
}

// Looks for a rule on disk below environment.root. It does not tell whether the rule has taken
// effect on a node; the real open in AccessChecks does.
DoctorCheck UdevRuleCheck(const DoctorEnvironment& environment) {
    if (const auto rule = FindKeyboardUdevRule(environment.root)) {
        return {"udev-rule", CheckStatus::Ok,
                rule->string() + " gives the user at the seat access (uaccess)", ""};
    }
    // Root passes the permission check on device files, so a missing rule is a Warning for uid 0
    // and a Problem for another user such as uid 1000.
    return {"udev-rule", environment.uid == 0 ? CheckStatus::Warning : CheckStatus::Problem,
            std::string("no udev rule gives access to the keyboard 0C45:7650") +
                (environment.uid == 0 ? " (root opens the nodes without it)" : ""),
            std::string(kReinstall) +
                ", which puts 70-tessarin.rules in /usr/lib/udev/rules.d; "
                "then run: " +
                kReloadRules};
}

// Tells whether uaccess can apply to this user. The worst result is a Warning, because access may
// also come another way, such as a group rule, and AccessChecks reports whether the node really
// opens.
DoctorCheck SeatCheck(const DoctorEnvironment& environment) {
    const SeatSession seat = FindSeatSession(environment.runRoot, environment.uid);
    if (seat.localActive) {
        return {"seat", CheckStatus::Ok,
                "session " + seat.session + " is local and active on " + seat.seat, ""};
    }
    // Asked before the general case below: without a login manager there is no session record at
    // all, and advice to log in at the screen would not help.
    if (!seat.loginManager) {
        return {"seat", CheckStatus::Warning,
                "no login manager (systemd-logind) records this user's sessions, so the udev "
                "rule's uaccess gives no access",
                "log in through a display manager or console that registers with "
                "systemd-logind, or give access with a udev rule for a group you belong to"};
    }
    return {"seat", CheckStatus::Warning,
            "no local active session on a seat for this user (a remote or background login): "
            "the udev rule's uaccess gives access only at the seat",
            "log in at the machine's own screen and keyboard"};
}

// Probes the library in the folder and words the result. The probe fills `detail`, which is the
// name of the absent entry point in one case and the reason for the failure, if there is one, in
// the others.
DoctorCheck LibraryCheck(const DoctorEnvironment& environment) {
    const std::string file = (environment.libraryFolder / kDeviceLibraryFileName).string();
    std::string detail;
    switch (ProbeDeviceLibrary(environment.libraryFolder, detail)) {
        case BindResult::Bound:
            return {"library", CheckStatus::Ok, file + " loads, with its twelve entry points", ""};
        case BindResult::EntryPointMissing:
            return {"library", CheckStatus::Problem, file + " lacks the entry point " + detail,
                    kReinstall};
        // Both results share the message after the switch, since the remedy is the same reinstall.
        case BindResult::LibraryMissing:
        case BindResult::InitFailed:
            break;
    }
    return {"library", CheckStatus::Problem,
            file + " is missing or cannot be loaded" + (detail.empty() ? "" : ": " + detail),
            kReinstall};
}

// Why the session bus has no tray watcher; empty when it has one.
std::string StatusNotifierAbsence(const DoctorEnvironment& environment) {
    if (environment.sessionBusAddress.empty()) {
        return "no session bus (DBUS_SESSION_BUS_ADDRESS is unset)";
    }
    SessionBus bus;
    std::string error;
    if (!bus.Connect(environment.sessionBusAddress, error)) {
        return "the session bus cannot be reached (" + error + ")";
    }
    // Three outcomes: no value means that the bus gave no answer and `error` says why, false means
    // that it answered and nobody owns the name, true means that a watcher is there.
    const std::optional<bool> owned = bus.NameHasOwner(kTrayWatcher, error);
    if (!owned) {
        return "the session bus did not answer (" + error + ")";
    }
    return *owned ? "" : std::string("no ") + kTrayWatcher + " on the session bus";
}

// Accepts either of two kinds of tray, the watcher on the session bus first and then one on the
// X11 display. The reasons for both failures are collected in one text, for example "no system
// tray: no session bus (DBUS_SESSION_BUS_ADDRESS is unset), and no X11 display (DISPLAY is
// unset)".
DoctorCheck TrayCheck(const DoctorEnvironment& environment) {
    const std::string absence = StatusNotifierAbsence(environment);
    if (absence.empty()) {
        return {"tray", CheckStatus::Ok,
                std::string("a system tray (") + kTrayWatcher + ") is on the session bus", ""};
    }
    std::string text = "no system tray: " + absence;
    if (environment.display.empty()) {
        text += ", and no X11 display (DISPLAY is unset)";
    } else {
        const X11Tray x11 = FindX11Tray(environment.display, environment.xauthority);
        if (x11.tray) {
            return {"tray", CheckStatus::Ok,
                    "an X11 system tray is on the display " + environment.display, ""};
        }
        // `reached` separates a display that answered but has no tray from one that could not be
        // asked, where the error text is the useful part.
        text += x11.reached ? ", and no X11 tray on the display " + environment.display
                            : ", and " + x11.error;
    }
    return {"tray", CheckStatus::Warning, text,
            "run from a desktop session with a system tray: on GNOME the extension "
            "'AppIndicator and KStatusNotifierItem Support' (package "
            "gnome-shell-extension-appindicator); elsewhere a tray or status notifier applet in "
            "the panel"};
}

// For information: both outcomes are Ok, so a program that is not running does not affect
// BlocksUse.
DoctorCheck InstanceCheck(const DoctorEnvironment& environment) {
    const pid_t pid = environment.runningInstance();
    if (pid > 0) {
        return {"instance", CheckStatus::Ok,
                "tessarin is running (process " + std::to_string(pid) + ")", ""};
    }
    return {"instance", CheckStatus::Ok, "tessarin is not running", ""};
}

}  // namespace

DoctorEnvironment SystemDoctorEnvironment() {
    DoctorEnvironment environment;
    environment.sysRoot = "/sys";
    environment.devRoot = "/dev";
    environment.root = "/";
    environment.runRoot = "/run";
    environment.uid = ::getuid();
    environment.libraryFolder = DeviceLibraryFolder();
    environment.sessionBusAddress = SessionBusAddress();
    // An unset DISPLAY becomes the empty string, which TrayCheck takes as no X11 display.
    environment.display = EnvironmentValue("DISPLAY").value_or("");
    environment.xauthority = DefaultXauthorityFile();
    environment.openForReadWrite = OpenForReadWrite;
    environment.runningInstance = [] { return FindRunningInstance("tessarin"); };
    return environment;
}

std::vector<DoctorCheck> RunDoctorChecks(const DoctorEnvironment& environment) {
    // One scan serves both checks, so the "keyboards" and "access" entries speak of the same nodes
    // even if a keyboard is plugged in meanwhile.
    const std::vector<KeyboardNode> nodes =
        FindKeyboardNodes(environment.sysRoot, environment.devRoot);
    std::vector<DoctorCheck> checks = {KeyboardsCheck(nodes)};
    // The returned vector lives until the loop ends, so its entries can be moved out instead of
    // copied.
    for (DoctorCheck& check : AccessChecks(nodes, environment)) {
        checks.push_back(std::move(check));
    }
    checks.push_back(UdevRuleCheck(environment));
    checks.push_back(SeatCheck(environment));
    checks.push_back(LibraryCheck(environment));
    checks.push_back(TrayCheck(environment));
    checks.push_back(InstanceCheck(environment));
    return checks;
}

// Warning and Skipped do not count, and an empty list gives false. With no keyboard, "access" is
// Skipped and it is the "keyboards" Problem that makes this true.
bool BlocksUse(const std::vector<DoctorCheck>& checks) {
    return std::ranges::any_of(
        checks, [](const DoctorCheck& check) { return check.status == CheckStatus::Problem; });
}

std::string_view CheckStatusName(CheckStatus status) {
    switch (status) {
        case CheckStatus::Ok:
            return "ok";
        case CheckStatus::Warning:
            return "warning";
        case CheckStatus::Problem:
            return "problem";
        case CheckStatus::Skipped:
            return "skipped";
    }
    // Reached just for a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new status is not handled above.
    return "problem";
}

}  // namespace tessarin::cli
