/*
 * Turns focus reports and store changes into profile switches by way of one single-shot timer.
 * FocusChanged and ReloadRules record the new state and restart the timer; Settled runs at its
 * timeout, asks ProfileToFollow and acts through the hooks. A switch is therefore judged by the
 * rules and front program that hold at the timeout. The constructor only connects the signals, so
 * nothing is watched before Start.
 */
#include "app/program_following.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "device/transport/transfer_result.h"
#include "following/follow_decision.h"
#include "following/rules_store.h"
#include "platform/window/event_trace.h"
#include "shell/settings/user_store.h"

namespace tessarin {
namespace {

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace

ProgramFollowing::ProgramFollowing(std::unique_ptr<FocusWatcher> watcher, Hooks hooks)
    : watcher_(std::move(watcher)), hooks_(std::move(hooks)) {
    settle_.setSingleShot(true);
    settle_.setTimerType(Qt::PreciseTimer);  // never before the 300 ms
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
    connect(&store_, &QFileSystemWatcher::directoryChanged, this, [this] { ReloadRules(); });
    connect(&store_, &QFileSystemWatcher::fileChanged, this, [this] { ReloadRules(); });
}

bool ProgramFollowing::Start() {
    WatchStore();
    // Read before the focus watcher starts, so that its first report already meets the stored
    // rules.
    ReloadRules();
    available_ = watcher_ != nullptr &&
                 watcher_->Start([this](const FrontProgram& front) { FocusChanged(front); });
    if (TraceEnabled()) {
        TraceEvent(available_ ? "following available" : "following not available");
    }
    return available_;
}

// The folder catches the store replaced by a rename; the file, a change in place.
void ProgramFollowing::WatchStore() {
    const std::filesystem::path file = UserStorePath();
    std::error_code error;
    // The folder is made first, because a path that does not exist cannot be watched.
    std::filesystem::create_directories(file.parent_path(), error);
    if (!store_.directories().contains(PathText(file.parent_path()))) {
        store_.addPath(PathText(file.parent_path()));
    }
    if (std::filesystem::exists(file, error) && !store_.files().contains(PathText(file))) {
        store_.addPath(PathText(file));
    }
}

void ProgramFollowing::ReloadRules() {
    // Renewed on each reload: QFileSystemWatcher stops watching a file that was removed or
    // replaced, so it has to be added again once it is back.
    WatchStore();
    const RulesRead read = ReadProgramRules();
    if (!read.readable) {
        return;  // the rules in force stay
    }
    if (read.rules == rules_) {
        return;  // another setting of the store changed
    }
    const bool wasFollowing = rules_.following;
    rules_ = read.rules;
    if (wasFollowing != rules_.following && TraceEnabled()) {
        TraceEvent(rules_.following ? "following on" : "following off");
    }
    // New rules hold for the program in front as well.
    if (rules_.following) {
        settle_.start();
    } else {
        settle_.stop();
    }
}

void ProgramFollowing::FocusChanged(const FrontProgram& front) {
    // Kept while following is off too, so that rules switched on later can be applied to the
    // program in front.
    front_ = front;
    if (rules_.following) {
        // A restart begins the interval anew: with focus changes at 0, 100 and 250 ms, Settled
        // runs once, at about 550 ms.
        settle_.start();
    }
}

void ProgramFollowing::Settled() {
    FollowSituation situation;
    situation.front = front_;
    situation.ownPid = static_cast<int>(::getpid());
    // Hooks may be empty: without this one nothing counts as being edited, and without
    // keyboardPresent the keyboard counts as there.
    situation.editing = hooks_.editing && hooks_.editing();
    // Asked only when a switch could follow: the keyboard may have been switched by others.
    if (ProfileToFollow(rules_, situation) == kLeaveProfile ||
        (hooks_.keyboardPresent && !hooks_.keyboardPresent())) {
        return;
    }
    situation.activeProfile = hooks_.keyboardProfile ? hooks_.keyboardProfile() : -1;
    const int profile = ProfileToFollow(rules_, situation);
    if (profile == kLeaveProfile || !hooks_.switchKeyboard) {
        return;
    }
    const int result = hooks_.switchKeyboard(profile);
    if (result != kResultSuccess) {
        // Profiles count from 0 in the code and from 1 in messages, so profile 2 is reported as 3.
        std::fprintf(stderr, "tessarin: the keyboard did not switch to profile %d (%d)\n",
                     profile + 1, result);
        if (TraceEnabled()) {
            TraceEvent("following failed " + std::to_string(profile + 1));
        }
        // The timer is not started again here, so the next try waits for a focus change or new
        // rules.
        return;
    }
    if (TraceEnabled()) {
        TraceEvent("following switch " + std::to_string(profile + 1));
    }
    if (hooks_.switched) {
        hooks_.switched();
    }
}

}  // namespace tessarin
