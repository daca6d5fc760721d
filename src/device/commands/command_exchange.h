#pragma once

#include "device/transport/device_report.h"

namespace tessarin {

// Sends one request with a 64-byte answer buffer. Returns kResultSuccess, the transfer's result
// when it is not a success, or kResultStatusFF / kResultStatusFE by the answer's status byte.
int ExchangeReport(const DeviceReport& request, DeviceReport& answer);

}  // namespace tessarin
