#pragma once

#include <optional>
#include <string>

namespace tessarin::cli {

// What a device command result other than success means, in the current language.
std::u16string DeviceResultText(int result);

// Why an operation that tells only success or failure failed, judged from the reports sent
// since the last ResetTransferTally: the keyboard went away, refused a report, was not given
// one or left one unanswered. Nothing when every report got a fitting answer: the cause lies
// elsewhere.
std::optional<std::u16string> TransferFailureText();

}  // namespace tessarin::cli
