/*
 * Reads the default key table and the status of a keyboard that has arrived and stores what was
 * read for later downloads. The two reads are independent: when one fails the other is still made,
 * and both results go back to the caller. The variant for use without a window also stores the
 * active profile and tells the user about a failed table read.
 */
#include "device/events/keyboard_arrival.h"

#include <array>
#include <cstdint>

#include "device/commands/chunked_commands.h"
#include "device/commands/command_codes.h"
#include "device/device_state.h"
#include "device/download/default_key_table.h"
#include "device/transport/request_layer.h"
#include "device/transport/transfer_result.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr char kDefaultTablePromptKey[] = "MAIN_DEFAULT_MATRIX_PROMPT";

}  // namespace

ArrivalReading ReadKeyboardAtArrival() {
    ArrivalReading reading;
    std::array<std::uint8_t, kKeyTableSize> table{};
    reading.defaultTableResult = ReadDefaultKeyTable(table);
    // After a failed read the previous default table stays in use; the local one may be blank or
    // only partly filled.
    if (reading.defaultTableResult == kResultSuccess) {
        ReplaceDefaultKeyTable(table);
    }
    reading.statusResult = ReadDeviceStatus(reading.status);
    // A failed status read likewise leaves the previous macro capacity in place.
    if (reading.statusResult == kResultSuccess) {
        GetDeviceState().macroCapacity = reading.status.macroUnits * kMacroUnitBytes;
    }
    return reading;
}

bool ShouldTellDefaultTableFailure(const ArrivalReading& reading) {
    // With no keyboard connected any more, a failed read is no news, so nothing is told.
    return reading.defaultTableResult != kResultSuccess && GetDeviceCount() != 0;
}

Message DefaultTableFailureMessage() {
    return Message{.key = kDefaultTablePromptKey,
                   .text = LangText(kDefaultTablePromptKey),
                   .buttons = MessageButtons::Ok};
}

ArrivalReading LearnKeyboardWithoutWindow() {
    const ArrivalReading reading = ReadKeyboardAtArrival();
    // A profile number outside the keyboard's range is not stored, and the previous active profile
    // stays.
    if (reading.statusResult == kResultSuccess &&
        reading.status.activeProfile < kKeyboardProfileCount) {
        GetDeviceState().activeProfile = reading.status.activeProfile;
    }
    // Comes last, so the device state is already complete when the message is shown.
    if (ShouldTellDefaultTableFailure(reading)) {
        ShowMessage(DefaultTableFailureMessage());
    }
    return reading;
}

}  // namespace tessarin
