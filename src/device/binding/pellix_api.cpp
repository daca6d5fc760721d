/*
 * Publishes the device library's entry-point table through one atomic pointer, so readers need no
 * lock. The pointer starts at an all-null table and goes back to it when null is installed, which
 * lets DeviceApi dereference it without a check.
 */
#include "device/binding/pellix_api.h"

#include <atomic>

namespace tessarin {
namespace {

const PellixApi kNoLibrary{};
std::atomic<const PellixApi*> installed{&kNoLibrary};

}  // namespace

// An entry added to PellixApi must be added here too, or a table lacking it would still count as
// complete.
bool IsComplete(const PellixApi& api) {
    return api.debug != nullptr && api.init != nullptr && api.end != nullptr &&
           api.requestGetDeviceCount != nullptr && api.deleteRequestFromUnitId != nullptr &&
           api.deleteRequestFromHandle != nullptr && api.requestWrite != nullptr &&
           api.requestWriteOne != nullptr && api.requestStatusWrite != nullptr &&
           api.requestStatusGet != nullptr && api.requestAsyncRead != nullptr &&
           api.requestStatusSetFeature != nullptr;
}

const PellixApi& DeviceApi() {
    return *installed.load(std::memory_order_acquire);
}

// The release store pairs with the acquire load in DeviceApi: a table filled before this call is
// seen filled by the reader that gets it.
void InstallDeviceApi(const PellixApi* api) {
    installed.store(api != nullptr ? api : &kNoLibrary, std::memory_order_release);
}

}  // namespace tessarin
