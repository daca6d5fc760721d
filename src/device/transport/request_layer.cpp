/*
 * Registers the keyboard's standing reads and the bank status write with the bound library, and
 * counts the connected keyboards. One shared state holds the two bank status bytes and the cell of
 * each registration, which the next registration needs in order to delete the previous one.
 * Changing the bank takes two calls: FlipSelectedBank alters the stored byte, and SendBankStatus
 * then sends it.
 */
#include "device/transport/request_layer.h"

#include <mutex>

#include "device/binding/pellix_api.h"
#include "device/transport/device_selector.h"
#include "device/transport/request_tag.h"
#include "device/transport/unit_id.h"

namespace tessarin {
namespace {

// Guards the cells and bankStatus. The library only writes a cell during the call that
// registers it, so the lock is held across those calls; the library never waits for a
// callback while registering, so holding it there cannot stall the library's threads.
struct RequestLayerState {
    std::mutex lock;
    RegistrationCells cells;
    std::array<std::uint8_t, 2> bankStatus{kBankStatusReport, kBankStatusAtStart};
};

// Never destroyed, so a call from another thread while the process exits still finds a valid lock
// and cells.
RequestLayerState& State() {
    static RequestLayerState* state = new RequestLayerState();
    return *state;
}

// The caller holds the state's lock, because `cell` is one of the shared cells.
void RegisterStandingRead(const DeviceSelector& selector, RequestCallback callback,
                          std::uint32_t tag, std::uint32_t& cell) {
    const PellixApi& api = DeviceApi();
    // Both functions are checked before either is used; otherwise the old registration could be
    // deleted with no way to register a new one.
    if (api.deleteRequestFromUnitId == nullptr || api.requestAsyncRead == nullptr) {
        return;
    }
    const std::uint32_t unitId = RequestUnitId(selector, callback, tag);
    api.deleteRequestFromUnitId(cell);
    api.requestAsyncRead(&selector, callback, tag, unitId, &cell);
}

}  // namespace

void ResetRequestLayer() {
    RequestLayerState& state = State();
    std::lock_guard hold(state.lock);
    // Only forgets the cells: the library is not called, so no registration is deleted here.
    state.cells = {};
    state.bankStatus = {kBankStatusReport, kBankStatusAtStart};
}

int GetDeviceCount() {
    const PellixApi& api = DeviceApi();
    if (api.requestGetDeviceCount == nullptr) {
        return 0;
    }
    const std::uint32_t unitId = RequestUnitId(kControlSelector, nullptr, kTagNone);
    const int count =
        api.requestGetDeviceCount(&kControlSelector, nullptr, kTagNone, unitId, nullptr);
    return count > 0 ? count : 0;
}

void RegisterConsumerRead(RequestCallback callback) {
    RequestLayerState& state = State();
    std::lock_guard hold(state.lock);
    RegisterStandingRead(kConsumerSelector, callback, kTagConsumer, state.cells.consumerCell);
}

void RegisterControlRead(RequestCallback callback) {
    RequestLayerState& state = State();
    std::lock_guard hold(state.lock);
    RegisterStandingRead(kControlSelector, callback, kTagControl, state.cells.controlCell);
}

void SendBankStatus(RequestCallback callback) {
    const PellixApi& api = DeviceApi();
    if (api.deleteRequestFromUnitId == nullptr || api.requestStatusWrite == nullptr) {
        return;
    }
    RequestLayerState& state = State();
    // Taken before the unit ID is computed, because the ID is made from the bank status bytes too;
    // a flip in between would leave it belonging to other bytes than those sent.
    std::lock_guard hold(state.lock);
    const std::uint32_t unitId = RequestUnitId(kBankSelector, callback, kTagBank, state.bankStatus);
    api.deleteRequestFromUnitId(state.cells.bankCell);
    api.requestStatusWrite(&kBankSelector, callback, kTagBank, state.bankStatus.data(),
                           static_cast<std::uint32_t>(state.bankStatus.size()), unitId,
                           &state.cells.bankCell);
}

std::array<std::uint8_t, 2> BankStatus() {
    RequestLayerState& state = State();
    std::lock_guard hold(state.lock);
    return state.bankStatus;
}

std::uint8_t FlipSelectedBank() {
    RequestLayerState& state = State();
    std::lock_guard hold(state.lock);
    // 02 becomes 03 and 03 becomes 02; the other bits stay.
    state.bankStatus[1] ^= 0x01;
    return state.bankStatus[1];
}

RegistrationCells CurrentRegistrationCells() {
    RequestLayerState& state = State();
    std::lock_guard hold(state.lock);
    return state.cells;
}

}  // namespace tessarin
