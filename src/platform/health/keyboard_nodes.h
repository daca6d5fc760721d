#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarin {

// A hidraw node of the keyboard (USB 0C45:7650) as sysfs lists it.
struct KeyboardNode {
    std::string name;                  // hidraw3
    std::filesystem::path deviceFile;  // <devRoot>/hidraw3
};

// The keyboard's hidraw nodes under <sysRoot>/class/hidraw (their device/uevent says
// HID_ID=0003:00000C45:00007650), with their files under devRoot; sorted by name.
std::vector<KeyboardNode> FindKeyboardNodes(const std::filesystem::path& sysRoot,
                                            const std::filesystem::path& devRoot);

// 0 when the file opens for reading and writing, else the errno of the attempt.
int OpenForReadWrite(const std::filesystem::path& deviceFile);

using NodeOpener = std::function<int(const std::filesystem::path&)>;

struct RefusedNode {
    std::filesystem::path deviceFile;
    int error = 0;  // EACCES or EPERM
};

// The first node that this user may not open, if any.
std::optional<RefusedNode> FirstRefusedNode(const std::vector<KeyboardNode>& nodes,
                                            const NodeOpener& open);

}  // namespace tessarin
