/*
 * Lists the hidraw nodes that belong to the supported keyboard, each with an identity that groups
 * the nodes of one device. ScanKeyboardNodes enumerates the subsystem, filters with IsKeyboard and
 * names the owner with IdentityOf. A failed enumeration gives an empty list, the same as no
 * keyboard.
 */
#include "pellix/hidraw/udev_scan.h"

#include <memory>

#include "pellix/collection.h"
#include "pellix/hidraw/hid_id.h"
#include "pellix/hidraw/udev_library.h"

namespace tessarin::pellix {

namespace {

bool IsKeyboard(const UdevLibrary& lib, udev_device* hid) {
    const char* property = lib.devicePropertyValue(hid, "HID_ID");
    std::optional<HidId> id = property ? ParseHidId(property) : std::nullopt;
    // A missing or unreadable HID_ID counts as another device.
    return id && id->vendor == kVendorId && id->product == kProductId;
}

std::string IdentityOf(const UdevLibrary& lib, udev_device* hidraw, udev_device* hid) {
    udev_device* usb = lib.deviceParentWithSubsystemDevtype(hidraw, "usb", "usb_device");
    // The interfaces of one USB device share this ancestor, so their nodes get the same identity.
    // Without one, the HID device's parent is used, or else the HID device itself.
    udev_device* owner = usb ? usb : lib.deviceParent(hid);
    const char* path = lib.deviceSyspath(owner ? owner : hid);
    return path ? path : "";
}

}  // namespace

std::vector<NodeAddress> ScanKeyboardNodes(const UdevLibrary& lib, udev* context) {
    std::vector<NodeAddress> found;
    std::unique_ptr<udev_enumerate, decltype(lib.enumerateUnref)> enumerate(
        lib.enumerateNew(context), lib.enumerateUnref);
    if (!enumerate || lib.enumerateMatchSubsystem(enumerate.get(), "hidraw") < 0 ||
        lib.enumerateScanDevices(enumerate.get()) < 0) {
        return found;
    }
    for (udev_list_entry* entry = lib.enumerateListEntry(enumerate.get()); entry != nullptr;
         entry = lib.listEntryNext(entry)) {
        std::unique_ptr<udev_device, decltype(lib.deviceUnref)> hidraw(
            lib.deviceFromSyspath(context, lib.listEntryName(entry)), lib.deviceUnref);
        // A device can vanish between the scan and this lookup; the others are still listed.
        if (!hidraw) {
            continue;
        }
        // Parents are borrowed from the child device: they are not released here and must not be
        // used after `hidraw` is gone.
        udev_device* hid = lib.deviceParentWithSubsystemDevtype(hidraw.get(), "hid", nullptr);
        const char* node = lib.deviceDevnode(hidraw.get());
        if (hid == nullptr || node == nullptr || !IsKeyboard(lib, hid)) {
            continue;
        }
        found.push_back(NodeAddress{.identity = IdentityOf(lib, hidraw.get(), hid), .path = node});
    }
    return found;
}

}  // namespace tessarin::pellix
