#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace tessarin {

// The folders udev reads rules from, below `root` ("/" on a running system), in its order.
std::vector<std::filesystem::path> UdevRuleFolders(const std::filesystem::path& root);

// The first *.rules file in those folders with a rule for the keyboard (idVendor 0c45 and
// idProduct 7650) that tags it "uaccess"; nothing when there is none. A file of the same name
// in an earlier folder hides the later ones, as udev does.
std::optional<std::filesystem::path> FindKeyboardUdevRule(const std::filesystem::path& root);

}  // namespace tessarin
