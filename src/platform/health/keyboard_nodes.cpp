/*
 * Finds the keyboard's hidraw nodes in sysfs and tells whether the user is refused one.
 * FindKeyboardNodes goes by the HID id in each node's uevent, and FirstRefusedNode tries the
 * resulting files with an opener given by the caller. OpenForReadWrite has the signature of such
 * an opener; it really opens the file, so access lists count as well as mode bits.
 */
#include "platform/health/keyboard_nodes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace tessarin {
namespace {

constexpr std::string_view kKeyboardHidId = "HID_ID=0003:00000C45:00007650";

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // toupper is undefined for negative values, which a plain char can hold.
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

bool IsKeyboard(const std::filesystem::path& uevent) {
    std::ifstream in(uevent);
    std::string line;
    while (std::getline(in, line)) {
        if (SameIgnoringCase(line, kKeyboardHidId)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<KeyboardNode> FindKeyboardNodes(const std::filesystem::path& sysRoot,
                                            const std::filesystem::path& devRoot) {
    std::vector<KeyboardNode> nodes;
    std::error_code error;
    // With the error code, a missing hidraw directory gives an empty range instead of an
    // exception.
    for (const auto& entry :
         std::filesystem::directory_iterator(sysRoot / "class" / "hidraw", error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("hidraw") && IsKeyboard(entry.path() / "device" / "uevent")) {
            nodes.push_back({name, devRoot / name});
        }
    }
    // The order is that of text: hidraw10 comes before hidraw2.
    std::ranges::sort(nodes, {}, &KeyboardNode::name);
    return nodes;
}

int OpenForReadWrite(const std::filesystem::path& deviceFile) {
    const int fd = ::open(deviceFile.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno;
    }
    ::close(fd);
    return 0;
}

std::optional<RefusedNode> FirstRefusedNode(const std::vector<KeyboardNode>& nodes,
                                            const NodeOpener& open) {
    for (const KeyboardNode& node : nodes) {
        const int error = open(node.deviceFile);
        // Other errors, such as ENOENT after unplugging, are not refusals and are passed over.
        if (error == EACCES || error == EPERM) {
            return RefusedNode{node.deviceFile, error};
        }
    }
    return std::nullopt;
}

}  // namespace tessarin
