/*
 * Decides which pending fault hits a report and uses it up, changing the plan passed in. A fault
 * that is not pending costs nothing.
 */
#include "kbdsim/fault_plan.h"

namespace tessarin::kbdsim {
namespace {

bool Spend(std::uint32_t& count) {
    if (count == 0) {
        return false;
    }
    --count;
    return true;
}

}  // namespace

bool TakeDrop(FaultPlan& plan) {
    return Spend(plan.drop);
}

std::uint8_t TakeForcedStatus(FaultPlan& plan, std::uint8_t command) {
    // An unset optional equals no command, not even 0.
    if (plan.refusedCommand == command) {
        return kStatusRefused;
    }
    if (Spend(plan.statusFE)) {
        return kStatusNoSession;
    }
    if (Spend(plan.statusFF)) {
        return kStatusRefused;
    }
    return 0;
}

std::vector<std::uint8_t> ShapeAnswer(FaultPlan& plan, const ReportBytes& answer) {
    ReportBytes shaped = answer;
    if (Spend(plan.echo)) {
        shaped[3] = static_cast<std::uint8_t>(shaped[3] + 1);
        // Sealed again so that the checksum still holds and the command number is the only thing
        // wrong.
        SealReport(shaped);
    }
    std::vector<std::uint8_t> bytes(shaped.begin(), shaped.end());
    if (Spend(plan.longAnswer)) {
        bytes.resize(kLongAnswerSize, 0);
    }
    return bytes;
}

// With 2 pending, the first report leaves 1 and the second reaches 0; the reset then makes it fire
// once.
bool CountTowardUnplug(FaultPlan& plan) {
    if (!plan.unplugAfter) {
        return false;
    }
    if (*plan.unplugAfter > 0) {
        --*plan.unplugAfter;
    }
    if (*plan.unplugAfter == 0) {
        plan.unplugAfter.reset();
        return true;
    }
    return false;
}

}  // namespace tessarin::kbdsim
