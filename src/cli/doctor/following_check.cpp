/*
 * Words the kind of focus session found as one more doctor entry. Both kinds that can tell the
 * program in front give Ok, with the mechanism named in the text.
 */
#include "cli/doctor/following_check.h"

namespace tessarin::cli {

DoctorCheck FollowingCheck(const SessionVariables& session) {
    switch (FindFocusSession(session)) {
        case FocusSession::X11:
            return {"following", CheckStatus::Ok,
                    "the profile can follow the program in front: X11 (display " + session.display +
                        ")",
                    ""};
        case FocusSession::Wayland:
            return {"following", CheckStatus::Ok,
                    "the profile can follow the program in front: the Wayland compositor offers "
                    "wlr-foreign-toplevel-management",
                    ""};
        case FocusSession::None:
            break;
    }
    // A Warning and not a Problem, because the keyboard works without following; so this entry
    // does not make BlocksUse true. The fix field describes sessions that would work, since no
    // command can add the ability.
    return {"following", CheckStatus::Warning,
            "following the program in front is not available in this session",
            "an X11 session, or a Wayland compositor with wlr-foreign-toplevel-management "
            "(e.g. Sway, Hyprland, labwc), tells which program is in front; GNOME and KDE on "
            "Wayland do not"};
}

}  // namespace tessarin::cli
