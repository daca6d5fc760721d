#pragma once

#include <array>
#include <cstdint>

#include "pellix/include/pellix.h"

namespace tessarin {

// The cells the library fills when a request is registered; 0 before the first registration.
struct RegistrationCells {
    std::uint32_t consumerCell = 0;
    std::uint32_t controlCell = 0;
    std::uint32_t bankCell = 0;
};

inline constexpr std::uint8_t kBankStatusReport = 0x05;
inline constexpr std::uint8_t kBankStatusAtStart = 0x02;  // bit 0 clear: bank A

// Back to the start state: bankStatus 05 02, every cell 0.
void ResetRequestLayer();

// The number of keyboards that have the control collection; 0 for none (also when the library
// reports an error or none is bound).
int GetDeviceCount();

// Register, or register again, the standing reads of the consumer ('CONS') and control
// ('CTRL') collections with `callback`; the previous registration in the cell is deleted first.
void RegisterConsumerRead(RequestCallback callback);
void RegisterControlRead(RequestCallback callback);

// Sends bankStatus to the bank collection as the 'DEL' status write, deleting the previous one.
void SendBankStatus(RequestCallback callback);

std::array<std::uint8_t, 2> BankStatus();
// Flips the selected bank (bit 0 of bankStatus byte 1) and gives the new byte 1.
std::uint8_t FlipSelectedBank();

RegistrationCells CurrentRegistrationCells();

}  // namespace tessarin
