/*
 * Finds the device library, loads it and fills the table of its entry points. BindDeviceLibrary
 * keeps library and table in one process-wide BoundLibrary, calls the library's init and installs
 * the table only if that succeeds. ProbeDeviceLibrary makes the same lookups on a local library
 * object and installs nothing.
 */
#include "device/binding/device_library_binding.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "device/binding/pellix_api.h"
#include "platform/system/dynamic_library.h"
#include "platform/system/environment.h"

#ifndef TESSARIN_LIBRARY_FOLDER
#define TESSARIN_LIBRARY_FOLDER "/usr/local/lib/tessarin"
#endif
#ifndef TESSARIN_LIBRARY_FOLDER_FROM_BIN
// Relative to the folder of the program, not to the working directory.
#define TESSARIN_LIBRARY_FOLDER_FROM_BIN "../lib/tessarin"
#endif

namespace tessarin {
namespace {

template <typename Function>
bool Bind(const DynamicLibrary& library, const char* name, Function& entry) {
    // The cast is unchecked: the type of the table's field must match the signature of the
    // exported function.
    entry = reinterpret_cast<Function>(library.Symbol(name));
    return entry != nullptr;
}

// Stops at the first name that is missing and leaves the later fields unfilled, so the table may
// be used only when this gives true.
bool BindAll(const DynamicLibrary& library, PellixApi& api) {
    return Bind(library, "Debug", api.debug) && Bind(library, "Init", api.init) &&
           Bind(library, "End", api.end) &&
           Bind(library, "RequestGetDeviceCount", api.requestGetDeviceCount) &&
           Bind(library, "DeleteRequestFromUnitId", api.deleteRequestFromUnitId) &&
           Bind(library, "DeleteRequestFromHandle", api.deleteRequestFromHandle) &&
           Bind(library, "RequestWrite", api.requestWrite) &&
           Bind(library, "RequestWriteOne", api.requestWriteOne) &&
           Bind(library, "RequestStatusWrite", api.requestStatusWrite) &&
           Bind(library, "RequestStatusGet", api.requestStatusGet) &&
           Bind(library, "RequestAsyncRead", api.requestAsyncRead) &&
           Bind(library, "RequestStatusSetFeature", api.requestStatusSetFeature);
}

// Must list the same names as BindAll; otherwise ProbeDeviceLibrary could report Bound for a
// library that BindDeviceLibrary turns down.
constexpr const char* kEntryPointNames[] = {
    "Debug",
    "Init",
    "End",
    "RequestGetDeviceCount",
    "DeleteRequestFromUnitId",
    "DeleteRequestFromHandle",
    "RequestWrite",
    "RequestWriteOne",
    "RequestStatusWrite",
    "RequestStatusGet",
    "RequestAsyncRead",
    "RequestStatusSetFeature",
};

// The loaded library and its table live until the process ends: the library's threads call
// back into the program at any time.
struct BoundLibrary {
    DynamicLibrary library;
    PellixApi api;
};

BoundLibrary& Bound() {
    // Allocated with new and never deleted, so no static destructor unloads the library at exit.
    static BoundLibrary* bound = new BoundLibrary();
    return *bound;
}

}  // namespace

std::filesystem::path DeviceLibraryFolder() {
    // Beside the program in the build tree; in the library folder of the tree the program was
    // installed or unpacked into; in the configured library folder otherwise.
    const std::filesystem::path folder = ExecutablePath().parent_path();
    if (folder.empty()) {
        return TESSARIN_LIBRARY_FOLDER;
    }
    std::error_code error;
    // The first folder that holds the library wins. For a program in /opt/x/bin the second
    // candidate is /opt/x/lib/tessarin by default.
    for (const std::filesystem::path& candidate :
         {folder, (folder / TESSARIN_LIBRARY_FOLDER_FROM_BIN).lexically_normal()}) {
        // With the error_code overload, a folder that cannot be examined counts as not found
        // instead of throwing.
        if (std::filesystem::exists(candidate / kDeviceLibraryFileName, error)) {
            return candidate;
        }
    }
    return TESSARIN_LIBRARY_FOLDER;
}

BindResult ProbeDeviceLibrary(const std::filesystem::path& libraryFolder, std::string& detail) {
    DynamicLibrary library;
    if (!library.Open(libraryFolder / kDeviceLibraryFileName, &detail)) {
        return BindResult::LibraryMissing;
    }
    for (const char* name : kEntryPointNames) {
        if (library.Symbol(name) == nullptr) {
            // Names the first missing entry point for the caller's message.
            detail = name;
            return BindResult::EntryPointMissing;
        }
    }
    detail.clear();
    return BindResult::Bound;
}

BindResult BindDeviceLibrary(const std::filesystem::path& libraryFolder) {
    BoundLibrary& bound = Bound();
    // The folder matters only while nothing is loaded. A retry after InitFailed reuses the loaded
    // library and just calls init again.
    if (!bound.library.IsOpen()) {
        DynamicLibrary library;
        if (!library.Open(libraryFolder / kDeviceLibraryFileName)) {
            return BindResult::LibraryMissing;
        }
        // Library and table stay local until every name has resolved, so a failed attempt leaves
        // the shared ones untouched.
        PellixApi api;
        if (!BindAll(library, api)) {
            return BindResult::EntryPointMissing;
        }
        bound.library = std::move(library);
        bound.api = api;
    }
    if (bound.api.init(0) <= 0) {
        return BindResult::InitFailed;
    }
    // The table is installed by address, so it has to be the one in the lasting BoundLibrary, not
    // the local copy.
    InstallDeviceApi(&bound.api);
    return BindResult::Bound;
}

}  // namespace tessarin
