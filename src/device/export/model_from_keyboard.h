#pragma once

#include <filesystem>

namespace tessarin {

// Rebuilds the model from the keyboard, keeping what the keyboard cannot store from the working
// profile file at `workingPath` when that reads as a valid profile file
// (MergeKeyboardWithWorkingProfile); then writes the result to that file once, atomically, and
// notes the model's macros as the order the keyboard holds. Takes the model lock to replace
// the model. False when the keyboard's active profile is unknown or above 3, or a read fails:
// the model, the file and the noted order stay as they were. A file that cannot be written
// stays as it was; the model is rebuilt all the same.
bool RebuildModelFromKeyboard(const std::filesystem::path& workingPath);

}  // namespace tessarin
