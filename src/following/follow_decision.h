#pragma once

#include "following/front_program.h"
#include "following/program_rules.h"

namespace tessarin {

// What the program knows when the focus has settled on a window.
struct FollowSituation {
    FrontProgram front;
    int ownPid = 0;
    // One of the program's dialogs is open, or its main window holds unapplied edits.
    bool editing = false;
    int activeProfile = -1;  // the keyboard's, -1 when unknown
};

// The keyboard profile (0-2) to switch to, or kLeaveProfile for none.
int ProfileToFollow(const ProgramRules& rules, const FollowSituation& situation);

}  // namespace tessarin
