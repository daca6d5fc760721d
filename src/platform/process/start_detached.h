#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin {

// Starts the program by its absolute path, without a shell, with no window of ours and its
// standard streams on /dev/null, in `workingFolder` when one is given. The program is neither
// waited for nor left behind as a zombie. False when it could not be started (a relative path,
// a missing or non-executable file).
bool StartDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder = {});

}  // namespace tessarin
