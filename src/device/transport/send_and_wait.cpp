/*
 * Sends one command report and blocks until its answer comes in, retrying a bounded number of
 * times. The calling thread arms the transfer slot, writes the report and waits on the slot, while
 * the library's thread fills it through DeliverControlAnswer. The gate is held from start to end,
 * retries and pauses included, so another thread's transfer cannot get between a request and its
 * answer.
 */
#include "device/transport/send_and_wait.h"

#include <algorithm>
#include <thread>

#include "device/binding/pellix_api.h"
#include "device/transport/device_report.h"
#include "device/transport/device_selector.h"
#include "device/transport/request_layer.h"
#include "device/transport/request_tag.h"
#include "device/transport/transfer_gate.h"
#include "device/transport/transfer_result.h"
#include "device/transport/transfer_slot.h"
#include "device/transport/transfer_timing.h"
#include "device/transport/unit_id.h"

namespace tessarin {
namespace {

// At least 8 bytes must have come in, or the status at byte 7 was never received.
bool Echoes(const TransferSlot::Answer& answer, const DeviceReport& request) {
    return answer.arrived && answer.received > kReportStatusOffset &&
           answer.command == request[kReportCommandOffset];
}

}  // namespace

int SendAndWait(std::span<const std::uint8_t> request, std::span<std::uint8_t> answer,
                std::size_t& received) {
    received = 0;
    GateEntry entry(GetTransferGate());
    const PellixApi& api = DeviceApi();
    if (api.requestWriteOne == nullptr || GetDeviceCount() == 0) {
        return kResultNoKeyboard;
    }
    DeviceReport report{};
    std::copy_n(request.begin(), std::min(request.size(), report.size()), report.begin());
    const std::uint32_t unitId = RequestUnitId(kControlSelector, nullptr, kTagNone, report);
    const TransferTiming timing = CurrentTransferTiming();
    TransferSlot& slot = GetTransferSlot();

    for (int attempt = 1;; ++attempt) {
        if (slot.IsBusy()) {
            // Only a transfer that died while waiting leaves the slot busy.
            std::this_thread::sleep_for(timing.busyBackOff);
            slot.ForceIdle();
        }
        std::ranges::fill(answer, std::uint8_t{0});
        // Armed before the write, because the answer can come in on the library's thread before
        // the write call returns, and a slot that awaits nothing drops it.
        const TransferSlot::Generation generation = slot.Arm(answer);
        const int sent = api.requestWriteOne(&kControlSelector, nullptr, kTagNone, report.data(),
                                             kReportSize, unitId, nullptr);
        if (sent <= 0) {
            slot.Disarm(generation);
            return kResultReportRefused;
        }
        const TransferSlot::Answer got = slot.WaitAndDisarm(generation, timing.answerTimeout);
        const bool fits = Echoes(got, report);
        // An error status is asked for again after attempts 1 and 2; on attempt 3 it is handed
        // over as a success, so callers have to look at the status byte themselves.
        if (fits && (!IsErrorStatus(got.status) || attempt == kMaxTransferAttempts)) {
            received = got.length;
            return kResultSuccess;
        }
        if (attempt == kMaxTransferAttempts) {
            return kResultNoAnswer;
        }
        std::this_thread::sleep_for(timing.retryPause);
    }
}

bool DeliverControlAnswer(const std::uint8_t* data, std::uint32_t count) {
    return GetTransferSlot().Deliver(data, count);
}

}  // namespace tessarin
