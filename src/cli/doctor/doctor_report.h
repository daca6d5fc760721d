#pragma once

#include <string>
#include <vector>

#include "cli/doctor/doctor_checks.h"

namespace tessarin::cli {

// One line a check: "<status>  <name>: <text>", and for a warning or problem an indented
// line "fix: <what to do>"; last a line that says whether anything blocks use.
std::string DoctorText(const std::vector<DoctorCheck>& checks);

// {"ok": bool, "checks": [{"name", "status", "text", "fix"}, ...]}; "fix" is null when there
// is nothing to do.
std::string DoctorJson(const std::vector<DoctorCheck>& checks);

}  // namespace tessarin::cli
