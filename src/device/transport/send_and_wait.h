#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessarin {

inline constexpr int kMaxTransferAttempts = 3;

// Sends one report to the control collection and waits for its answer: the first 64 bytes of
// `request` (zero-filled up to 64) go out through RequestWriteOne; the answer is copied into
// `answer`, cut to its size, and `received` is set to the bytes copied. An answer fits when it
// echoes the request's command in byte 3 and carries the status byte 7; a missing or unfitting
// answer, and one with status 0xFF or 0xFE, is asked for again after a pause, three attempts in
// all.
// Returns kResultSuccess (the answer's status may still be an error after the third attempt),
// kResultNoKeyboard (nothing sent), kResultReportRefused or kResultNoAnswer.
// Transfers of different threads are serialised; see TransferGate.
int SendAndWait(std::span<const std::uint8_t> request, std::span<std::uint8_t> answer,
                std::size_t& received);

// The answer side, called on the library's thread for every 'CTRL' data event. Takes only the
// transfer slot's lock; returns false when no report awaits an answer (the answer is dropped).
bool DeliverControlAnswer(const std::uint8_t* data, std::uint32_t count);

}  // namespace tessarin
