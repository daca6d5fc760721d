/*
 * Loads libudev at run time and collects its functions in one table of pointers. Load opens the
 * library and has Find look up each name, and Udev keeps the outcome for the whole process. The
 * table is all or nothing, so a caller that gets one may call any of its members without checking
 * for null.
 */
#include "pellix/hidraw/udev_library.h"

#include <dlfcn.h>

#include <optional>

namespace tessarin::pellix {
namespace {

constexpr const char* kUdevSoname = "libudev.so.1";

template <typename Function>
bool Find(void* handle, const char* name, Function& function) {
    // The type comes from the table's field, declared from libudev.h; dlsym checks only the name,
    // so name and field must be paired correctly.
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

std::optional<UdevLibrary> Load() {
    // Never closed: the backend's threads may call into it until the process ends.
    void* handle = ::dlopen(kUdevSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return std::nullopt;
    }
    UdevLibrary udev{};
    // The chain stops at the first missing function. A function added to UdevLibrary needs a line
    // here, or its pointer stays null.
    const bool found =
        Find(handle, "udev_new", udev.newContext) && Find(handle, "udev_unref", udev.unref) &&
        Find(handle, "udev_monitor_new_from_netlink", udev.monitorNewFromNetlink) &&
        Find(handle, "udev_monitor_filter_add_match_subsystem_devtype",
             udev.monitorFilterSubsystemDevtype) &&
        Find(handle, "udev_monitor_enable_receiving", udev.monitorEnableReceiving) &&
        Find(handle, "udev_monitor_get_fd", udev.monitorGetFd) &&
        Find(handle, "udev_monitor_receive_device", udev.monitorReceiveDevice) &&
        Find(handle, "udev_monitor_unref", udev.monitorUnref) &&
        Find(handle, "udev_enumerate_new", udev.enumerateNew) &&
        Find(handle, "udev_enumerate_add_match_subsystem", udev.enumerateMatchSubsystem) &&
        Find(handle, "udev_enumerate_scan_devices", udev.enumerateScanDevices) &&
        Find(handle, "udev_enumerate_get_list_entry", udev.enumerateListEntry) &&
        Find(handle, "udev_enumerate_unref", udev.enumerateUnref) &&
        Find(handle, "udev_list_entry_get_next", udev.listEntryNext) &&
        Find(handle, "udev_list_entry_get_name", udev.listEntryName) &&
        Find(handle, "udev_device_new_from_syspath", udev.deviceFromSyspath) &&
        Find(handle, "udev_device_get_parent", udev.deviceParent) &&
        Find(handle, "udev_device_get_parent_with_subsystem_devtype",
             udev.deviceParentWithSubsystemDevtype) &&
        Find(handle, "udev_device_get_property_value", udev.devicePropertyValue) &&
        Find(handle, "udev_device_get_syspath", udev.deviceSyspath) &&
        Find(handle, "udev_device_get_devnode", udev.deviceDevnode) &&
        Find(handle, "udev_device_unref", udev.deviceUnref);
    if (!found) {
        return std::nullopt;
    }
    return udev;
}

}  // namespace

const UdevLibrary* Udev() {
    // The language runs this initializer once, even with several threads calling. A failed load is
    // kept as well, so later calls return null without trying again.
    static const std::optional<UdevLibrary> udev = Load();
    return udev ? &*udev : nullptr;
}

}  // namespace tessarin::pellix
