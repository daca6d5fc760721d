#pragma once

#include <string>
#include <vector>

struct udev;

namespace tessarin::pellix {

struct UdevLibrary;

// A hidraw node of the keyboard: the keyboard it belongs to (the USB device's path in sysfs,
// shared by all its interfaces) and the node's device file.
struct NodeAddress {
    std::string identity;
    std::string path;
};

// The hidraw nodes whose HID device is 0C45:7650.
std::vector<NodeAddress> ScanKeyboardNodes(const UdevLibrary& lib, udev* context);

}  // namespace tessarin::pellix
