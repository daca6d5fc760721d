/*
 * Finds the text for a failure in two ways. A result code is looked up in a table, while an
 * operation without a code is judged by the device count and the transfer tally, where the first
 * test that holds decides.
 */
#include "cli/device_failure_text.h"

#include <algorithm>
#include <array>

#include "cli/device_texts.h"
#include "cli/transfer_watch.h"
#include "device/transport/request_layer.h"
#include "device/transport/transfer_result.h"

namespace tessarin::cli {
namespace {

struct ResultText {
    int result;
    const ToolText* text;
};

constexpr std::array kResultTexts{
    ResultText{kResultNoKeyboard, &kTextNoKeyboard},
    ResultText{kResultReportRefused, &kTextLibraryRefused},
    ResultText{kResultNoAnswer, &kTextNoAnswer},
    ResultText{kResultStatusFF, &kTextKeyboardRefused},
    ResultText{kResultStatusFE, &kTextKeyboardRefused},
    ResultText{kResultInvalidRequest, &kTextProfileUnknown},
};

}  // namespace

std::u16string DeviceResultText(int result) {
    const auto found = std::ranges::find(kResultTexts, result, &ResultText::result);
    // A code without a row, success included, gives the no-answer text.
    return Text(found == kResultTexts.end() ? kTextNoAnswer : *found->text);
}

std::optional<std::u16string> TransferFailureText() {
    const TransferTally tally = CurrentTransferTally();
    if (GetDeviceCount() == 0) {
        return Text(kTextNoKeyboard);
    }
    // The order matters when several tests hold: with 5 reports sent, 4 fitting answers and 1
    // refusing one, the refusal is told and not a missing answer.
    if (tally.refusingAnswers > 0) {
        return Text(kTextKeyboardRefused);
    }
    if (tally.notSent > 0) {
        return Text(kTextLibraryRefused);
    }
    if (tally.fittingAnswers < tally.sent) {
        return Text(kTextNoAnswer);
    }
    return std::nullopt;
}

}  // namespace tessarin::cli
