/*
 * Picks the keyboard profile for the program in front: a matching rule's, or else the default,
 * unless a guard says to leave the keyboard alone.
 */
#include "following/follow_decision.h"

namespace tessarin {

int ProfileToFollow(const ProgramRules& rules, const FollowSituation& situation) {
    const FrontProgram& front = situation.front;
    const bool known = front.pid > 0 || !front.exePath.empty() || !front.windowClass.empty() ||
                       !front.appId.empty();
    if (!rules.following || !known || situation.editing ||
        (front.pid > 0 && front.pid == situation.ownPid)) {
        return kLeaveProfile;
    }
    const ProgramRule* rule = FindRule(rules, front);
    // A matching rule that leads to no change does not fall back to the default.
    const int profile = rule != nullptr ? rule->profile : rules.defaultProfile;
    if (profile < 0 || profile > 2 || profile == situation.activeProfile) {
        return kLeaveProfile;
    }
    return profile;
}

}  // namespace tessarin
