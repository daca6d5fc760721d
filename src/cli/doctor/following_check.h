#pragma once

#include "cli/doctor/doctor_checks.h"
#include "platform/focus/focus_session.h"

namespace tessarin::cli {

// Whether the keyboard's profile can follow the program in front in this session.
DoctorCheck FollowingCheck(const SessionVariables& session);

}  // namespace tessarin::cli
