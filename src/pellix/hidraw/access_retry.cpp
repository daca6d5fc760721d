/*
 * Counts refused scans in a row: the first 30 return 1000, later ones -1 until a scan without
 * refusal.
 */
#include "pellix/hidraw/access_retry.h"

#include <cerrno>

namespace tessarin::pellix {

bool AccessRetry::Refused(int error) {
    return error == EACCES || error == EPERM;
}

int AccessRetry::AfterScan(bool refused) {
    if (!refused) {
        tries_ = 0;
        return -1;
    }
    if (tries_ == kTries) {
        return -1;
    }
    ++tries_;
    return kDelayMs;
}

}  // namespace tessarin::pellix
