/*
 * Passes one answer from the library's thread to the sender waiting for it, with every field
 * guarded by one mutex. Arm lends out the buffer under a new generation, Deliver fills it and
 * signals that generation, and WaitAndDisarm or Disarm takes it back. A caller that arms must end
 * with one of these two, or the slot keeps pointing at the buffer.
 */
#include "device/transport/transfer_slot.h"

#include <algorithm>

#include "device/transport/device_report.h"

namespace tessarin {

TransferSlot::Generation TransferSlot::Arm(std::span<std::uint8_t> buffer) {
    std::lock_guard hold(lock_);
    ++generation_;
    buffer_ = buffer.data();
    capacity_ = buffer.size();
    answer_ = {};
    transferBusy_ = 1;
    return generation_;
}

TransferSlot::Answer TransferSlot::WaitAndDisarm(Generation generation,
                                                 std::chrono::milliseconds timeout) {
    std::unique_lock hold(lock_);
    // Comparing generations ignores spurious wakes and a signal left from an earlier attempt.
    const bool arrived =
        answered_.wait_for(hold, timeout, [&] { return signalledGeneration_ == generation; });
    Answer answer = arrived ? answer_ : Answer{};
    // A newer Arm owns the buffer by now if the generations differ, so its state is left alone.
    if (generation_ == generation) {
        transferBusy_ = 0;
        buffer_ = nullptr;
        capacity_ = 0;
    }
    return answer;
}

void TransferSlot::Disarm(Generation generation) {
    std::lock_guard hold(lock_);
    if (generation_ == generation) {
        transferBusy_ = 0;
        buffer_ = nullptr;
        capacity_ = 0;
    }
}

bool TransferSlot::Deliver(const std::uint8_t* data, std::size_t count) {
    std::unique_lock hold(lock_);
    if (transferBusy_ != 1) {
        return false;
    }
    if (data == nullptr) {
        count = 0;
    }
    // 64 bytes for a buffer of 20 give length 20 and received 64; command and status come from the
    // full data.
    const std::size_t copied = std::min(count, capacity_);
    std::copy_n(data, copied, buffer_);
    answer_.arrived = true;
    answer_.length = static_cast<std::uint32_t>(copied);
    answer_.received = static_cast<std::uint32_t>(std::min<std::size_t>(count, UINT32_MAX));
    answer_.command = count > kReportCommandOffset ? data[kReportCommandOffset] : 0;
    answer_.status = count > kReportStatusOffset ? data[kReportStatusOffset] : 0;
    signalledGeneration_ = generation_;
    // Woken after the unlock, the waiter finds the lock free instead of sleeping on it again.
    hold.unlock();
    answered_.notify_all();
    return true;
}

bool TransferSlot::IsBusy() const {
    std::lock_guard hold(lock_);
    return transferBusy_ == 1;
}

void TransferSlot::ForceIdle() {
    std::lock_guard hold(lock_);
    transferBusy_ = 0;
    buffer_ = nullptr;
    capacity_ = 0;
}

TransferSlot& GetTransferSlot() {
    // Never deleted, so a delivery during process exit still finds a live slot.
    static TransferSlot* slot = new TransferSlot();
    return *slot;
}

}  // namespace tessarin
