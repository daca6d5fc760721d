#include "pellix/hidraw/udev_scan.h"

#include <libudev.h>

#include <memory>

#include "pellix/collection.h"
#include "pellix/hidraw/hid_id.h"

namespace tessarin::pellix {

namespace {

struct EnumerateRelease {
    void operator()(udev_enumerate* enumerate) const { udev_enumerate_unref(enumerate); }
};
struct DeviceRelease {
    void operator()(udev_device* device) const { udev_device_unref(device); }
};

bool IsKeyboard(udev_device* hid) {
    const char* property = udev_device_get_property_value(hid, "HID_ID");
    std::optional<HidId> id = property ? ParseHidId(property) : std::nullopt;
    return id && id->vendor == kVendorId && id->product == kProductId;
}

std::string IdentityOf(udev_device* hidraw, udev_device* hid) {
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device");
    udev_device* owner = usb ? usb : udev_device_get_parent(hid);
    const char* path = udev_device_get_syspath(owner ? owner : hid);
    return path ? path : "";
}

}  // namespace

std::vector<NodeAddress> ScanKeyboardNodes(udev* context) {
    std::vector<NodeAddress> found;
    std::unique_ptr<udev_enumerate, EnumerateRelease> enumerate(udev_enumerate_new(context));
    if (!enumerate || udev_enumerate_add_match_subsystem(enumerate.get(), "hidraw") < 0 ||
        udev_enumerate_scan_devices(enumerate.get()) < 0) {
        return found;
    }
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate.get())) {
        std::unique_ptr<udev_device, DeviceRelease> hidraw(
            udev_device_new_from_syspath(context, udev_list_entry_get_name(entry)));
        if (!hidraw) {
            continue;
        }
        udev_device* hid =
            udev_device_get_parent_with_subsystem_devtype(hidraw.get(), "hid", nullptr);
        const char* node = udev_device_get_devnode(hidraw.get());
        if (hid == nullptr || node == nullptr || !IsKeyboard(hid)) {
            continue;
        }
        found.push_back(NodeAddress{.identity = IdentityOf(hidraw.get(), hid), .path = node});
    }
    return found;
}

}  // namespace tessarin::pellix
