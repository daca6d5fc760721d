#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

namespace tessarin {

// Where the answer to the report in flight goes. The sender arms the slot with its answer
// buffer before handing the report to the library; the library's thread delivers the answer
// into that buffer. Both sides hold only the slot's own lock, briefly: delivery never waits
// for the sender, and the sender never waits for anything but the answer.
//
// Every arming starts a new generation. A wait accepts only an answer delivered for its own
// generation, and the slot is disarmed in the same locked step that ends the wait, so an answer
// that comes after its attempt ended is dropped and never written into a buffer that its owner
// has taken back.
class TransferSlot {
  public:
    using Generation = std::uint64_t;

    // What the slot saw of the answer, whatever the buffer could hold.
    struct Answer {
        bool arrived = false;        // false: the wait timed out
        std::uint32_t length = 0;    // bytes copied into the buffer
        std::uint32_t received = 0;  // bytes the keyboard sent
        std::uint8_t command = 0;    // answer byte 3, when received
        std::uint8_t status = 0;     // answer byte 7, when received
    };

    // Points the slot at `buffer`, resets the answer event and marks a report as awaiting its
    // answer (transferBusy 1).
    Generation Arm(std::span<std::uint8_t> buffer);

    // Waits at most `timeout` for the answer of `generation`, then disarms the slot.
    Answer WaitAndDisarm(Generation generation, std::chrono::milliseconds timeout);

    // Disarms the slot when `generation` is still the armed one.
    void Disarm(Generation generation);

    // The answer side: while a report awaits its answer, copies the smaller of `count` and the
    // buffer's capacity into the buffer and sets the answer event. Returns false (the answer is
    // dropped) when no report awaits one.
    bool Deliver(const std::uint8_t* data, std::size_t count);

    bool IsBusy() const;
    // Clears a busy flag that no transfer will clear.
    void ForceIdle();

  private:
    mutable std::mutex lock_;
    std::condition_variable answered_;
    std::int32_t transferBusy_ = 0;
    Generation generation_ = 0;
    Generation signalledGeneration_ = 0;  // the answer event: set for this generation
    std::uint8_t* buffer_ = nullptr;
    std::size_t capacity_ = 0;
    Answer answer_;
};

// The process's one slot.
TransferSlot& GetTransferSlot();

}  // namespace tessarin
