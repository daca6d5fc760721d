#pragma once

#include <libudev.h>

namespace tessarin::pellix {

// The functions of libudev the hidraw backend calls. The library is loaded when the backend
// first starts, so that a program on the virtual keyboard never maps it.
struct UdevLibrary {
    decltype(&::udev_new) newContext;
    decltype(&::udev_unref) unref;
    decltype(&::udev_monitor_new_from_netlink) monitorNewFromNetlink;
    decltype(&::udev_monitor_filter_add_match_subsystem_devtype) monitorFilterSubsystemDevtype;
    decltype(&::udev_monitor_enable_receiving) monitorEnableReceiving;
    decltype(&::udev_monitor_get_fd) monitorGetFd;
    decltype(&::udev_monitor_receive_device) monitorReceiveDevice;
    decltype(&::udev_monitor_unref) monitorUnref;
    decltype(&::udev_enumerate_new) enumerateNew;
    decltype(&::udev_enumerate_add_match_subsystem) enumerateMatchSubsystem;
    decltype(&::udev_enumerate_scan_devices) enumerateScanDevices;
    decltype(&::udev_enumerate_get_list_entry) enumerateListEntry;
    decltype(&::udev_enumerate_unref) enumerateUnref;
    decltype(&::udev_list_entry_get_next) listEntryNext;
    decltype(&::udev_list_entry_get_name) listEntryName;
    decltype(&::udev_device_new_from_syspath) deviceFromSyspath;
    decltype(&::udev_device_get_parent) deviceParent;
    decltype(&::udev_device_get_parent_with_subsystem_devtype) deviceParentWithSubsystemDevtype;
    decltype(&::udev_device_get_property_value) devicePropertyValue;
    decltype(&::udev_device_get_syspath) deviceSyspath;
    decltype(&::udev_device_get_devnode) deviceDevnode;
    decltype(&::udev_device_unref) deviceUnref;
};

// Loaded once, on the first call, from any thread; nothing when libudev.so.1 or one of the
// functions is missing.
const UdevLibrary* Udev();

}  // namespace tessarin::pellix
