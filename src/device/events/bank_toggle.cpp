/*
 * Flips the bank before sending the status, then picks the bank to show from bit 0 of the flipped
 * value: 1 is B, 0 is A.
 */
#include "device/events/bank_toggle.h"

#include "device/transport/request_layer.h"

namespace tessarin {

void ToggleKeyBank(MainWindowPort& window, RequestCallback callback) {
    const std::uint8_t selected = FlipSelectedBank();
    SendBankStatus(callback);
    window.ShowGBank((selected & 0x01) != 0 ? KeyBank::B : KeyBank::A);
}

}  // namespace tessarin
