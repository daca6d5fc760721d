#pragma once

#include <string>

namespace tessarin::cli {

// Compares what downloading the model (loaded from `file`) writes with what the keyboard holds
// there, once the keyboard link is open: the key tables of all three profiles, or of the
// active one only (as an apply writes), and the macro area. Prints each difference, then one
// summary line, on standard output. kExitOk when they match, kExitFailure when they differ
// or the keyboard cannot be read (the reason on standard error).
int VerifyKeyboard(const std::string& file, bool allProfiles);

}  // namespace tessarin::cli
