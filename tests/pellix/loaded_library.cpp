/*
 * Opens the library at PELLIX_LIBRARY_PATH at run time and looks up its entry points by name, so
 * the tests call what it really exports. Loading happens once per process, and a failure shows up
 * as null pointers that complete() detects. The selector functions build the arguments that pick a
 * keyboard collection.
 */
#include "loaded_library.h"

#include <dlfcn.h>

#include <cstdint>

namespace tessarin::testing {

namespace {

// The pointer type is deduced from the member being filled; a name that is not exported leaves it
// null.
template <typename Function>
void Bind(void* handle, const char* name, Function& function) {
    function = handle == nullptr ? nullptr : reinterpret_cast<Function>(::dlsym(handle, name));
}

LoadedLibrary Load() {
    LoadedLibrary library;
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // and not a later call.
    library.handle = ::dlopen(PELLIX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    void* handle = library.handle;
    Bind(handle, "Debug", library.debug);
    Bind(handle, "Init", library.init);
    Bind(handle, "End", library.end);
    Bind(handle, "RequestGetDeviceCount", library.requestGetDeviceCount);
    Bind(handle, "DeleteRequestFromUnitId", library.deleteRequestFromUnitId);
    Bind(handle, "DeleteRequestFromHandle", library.deleteRequestFromHandle);
    Bind(handle, "RequestWrite", library.requestWrite);
    Bind(handle, "RequestWriteOne", library.requestWriteOne);
    Bind(handle, "RequestStatusWrite", library.requestStatusWrite);
    Bind(handle, "RequestStatusGet", library.requestStatusGet);
    Bind(handle, "RequestAsyncRead", library.requestAsyncRead);
    Bind(handle, "RequestStatusSetFeature", library.requestStatusSetFeature);
    return library;
}

DeviceSelector Selector(std::uint16_t usagePage, std::uint16_t usage) {
    return DeviceSelector{.matchMask = 0x0F,
                          .vendorId = 0x0C45,
                          .productId = 0x7650,
                          .usagePage = usagePage,
                          .usage = usage,
                          .reserved = 0};
}

}  // namespace

const LoadedLibrary& LoadedLibrary::Get() {
    // Loaded on the first call and shared by every later one.
    static const LoadedLibrary library = Load();
    return library;
}

// Tests assert this before calling through the pointers.
bool LoadedLibrary::complete() const {
    return handle != nullptr && debug && init && end && requestGetDeviceCount &&
           deleteRequestFromUnitId && deleteRequestFromHandle && requestWrite && requestWriteOne &&
           requestStatusWrite && requestStatusGet && requestAsyncRead && requestStatusSetFeature;
}

DeviceSelector ControlSelector() {
    // The three selectors differ only in usage page and usage.
    return Selector(0xFF1C, 0x0092);
}
DeviceSelector ConsumerSelector() {
    return Selector(0x000C, 0x0001);
}
DeviceSelector BankSelector() {
    return Selector(0x0008, 0x0089);
}

}  // namespace tessarin::testing
