/*
 * Opens and closes the keyboard's session and ties the transport hold to it. The gate entry covers
 * one call only, while the hold taken in BeginSession lasts until EndSession releases it.
 */
#include "device/commands/session_commands.h"

#include <thread>

#include "device/commands/command_codes.h"
#include "device/commands/command_exchange.h"
#include "device/transport/transfer_gate.h"
#include "device/transport/transfer_timing.h"

namespace tessarin {

int BeginSession() {
    TransferGate& gate = GetTransferGate();
    GateEntry entry(gate);
    gate.HoldSession();
    DeviceReport answer{};
    return ExchangeReport(BuildRequest(CommandByte(DeviceCommand::BeginSession), 0, 0), answer);
}

int EndSession() {
    TransferGate& gate = GetTransferGate();
    GateEntry entry(gate);
    std::this_thread::sleep_for(CurrentTransferTiming().sessionEndPause);
    DeviceReport answer{};
    const int result =
        ExchangeReport(BuildRequest(CommandByte(DeviceCommand::EndSession), 0, 0), answer);
    // Released whatever the result, so a failed end command does not keep other threads waiting.
    gate.ReleaseSession();
    return result;
}

}  // namespace tessarin
