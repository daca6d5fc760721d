#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

#include "following/front_program.h"
#include "following/program_rules.h"
#include "platform/focus/focus_watcher.h"

namespace tessarin {

// The keyboard's profile following the program in front: once the focus has stayed 300 ms on
// a program whose rule names another profile, the keyboard is switched. The rules are read
// again whenever the settings store changes (a file watch, so that `tessarinctl rules` takes
// effect at once); changed rules hold for the program in front too. Nothing runs while the
// focus stays.
class ProgramFollowing : public QObject {
  public:
    struct Hooks {
        // One of the program's dialogs is open, or the main window holds unapplied edits.
        std::function<bool()> editing;
        // Whether a keyboard is there at all: without one nothing is tried.
        std::function<bool()> keyboardPresent;
        // The keyboard's active profile, read from the keyboard; -1 when it cannot be read.
        std::function<int()> keyboardProfile;
        // Switches the keyboard; the device's result code.
        std::function<int(int profile)> switchKeyboard;
        // After a switch: the window follows the keyboard's profile.
        std::function<void()> switched;
    };
    static constexpr int kSettleMs = 300;

    ProgramFollowing(std::unique_ptr<FocusWatcher> watcher, Hooks hooks);

    // Reads the rules, starts watching the store and the focus. False when this session does
    // not tell which window is in front.
    bool Start();
    bool Available() const { return available_; }
    FocusWatcher* Watcher() { return watcher_.get(); }
    const ProgramRules& Rules() const { return rules_; }
    // Reads the rules again (the file watch does this by itself).
    void ReloadRules();

  private:
    void FocusChanged(const FrontProgram& front);
    void Settled();
    void WatchStore();

    std::unique_ptr<FocusWatcher> watcher_;
    Hooks hooks_;
    ProgramRules rules_;
    FrontProgram front_;
    QTimer settle_;
    QFileSystemWatcher store_;
    bool available_ = false;
};

}  // namespace tessarin
