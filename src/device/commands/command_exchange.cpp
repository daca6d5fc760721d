/*
 * Runs one request and answer through the transport and turns the answer's status byte into a
 * result code. Transport failures come first, since the status byte means something only once an
 * answer has arrived.
 */
#include "device/commands/command_exchange.h"

#include <array>

#include "device/transport/send_and_wait.h"
#include "device/transport/transfer_result.h"

namespace tessarin {
namespace {

struct StatusResult {
    std::uint8_t status;
    int result;
};

constexpr std::array<StatusResult, 2> kStatusResults{{
    {kAnswerStatusRefused, kResultStatusFF},
    {kAnswerStatusNotNow, kResultStatusFE},
}};

}  // namespace

int ExchangeReport(const DeviceReport& request, DeviceReport& answer) {
    std::size_t received = 0;
    const int result = SendAndWait(request, answer, received);
    if (result != kResultSuccess) {
        return result;
    }
    // A status byte that is not in the table counts as success. On a refusal the answer buffer has
    // been handed to the transfer already, so callers take data from it only on kResultSuccess.
    for (const StatusResult& entry : kStatusResults) {
        if (answer[kReportStatusOffset] == entry.status) {
            return entry.result;
        }
    }
    return kResultSuccess;
}

}  // namespace tessarin
