#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessarin::bench {

// A folder of this benchmark's own under the temporary folder, made at the first call with the
// given sub-folders ("runtime" gets mode 0700) and removed when the process exits. Every later
// call gives the same folder.
const std::filesystem::path& PrivateFolder(const std::string& prefix,
                                           const std::vector<std::string>& subFolders = {});

// The texts as the null-terminated pointer array that exec and posix_spawn take.
std::vector<char*> ArgumentPointers(std::vector<std::string>& texts);

}  // namespace tessarin::bench
