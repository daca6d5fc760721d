/*
 * Turns the kernel's wall-clock stamp into a steady-clock time by searching the message's control
 * data and subtracting the stamp's age.
 */
#include "kbdsim/send_stamp.h"

#include <cstring>
#include <ctime>

namespace tessarin::kbdsim {

std::chrono::steady_clock::time_point SentAt(const msghdr& header,
                                             std::chrono::steady_clock::time_point steadyNow,
                                             std::chrono::system_clock::time_point wallNow) {
    for (const cmsghdr* part = CMSG_FIRSTHDR(&header); part != nullptr;
         part = CMSG_NXTHDR(const_cast<msghdr*>(&header), const_cast<cmsghdr*>(part))) {
        if (part->cmsg_level != SOL_SOCKET || part->cmsg_type != SCM_TIMESTAMPNS ||
            part->cmsg_len < CMSG_LEN(sizeof(timespec))) {
            continue;
        }
        timespec sent{};
        // Copied out because the control data need not be aligned for a timespec.
        std::memcpy(&sent, CMSG_DATA(part), sizeof sent);
        const auto age = wallNow.time_since_epoch() - (std::chrono::seconds(sent.tv_sec) +
                                                       std::chrono::nanoseconds(sent.tv_nsec));
        if (age < std::chrono::nanoseconds::zero() || age > std::chrono::seconds(1)) {
            return steadyNow;
        }
        // Only the age passes between the clocks, whose epochs differ: a stamp 300 µs old gives
        // steadyNow less 300 µs.
        return steadyNow - std::chrono::duration_cast<std::chrono::steady_clock::duration>(age);
    }
    return steadyNow;
}

}  // namespace tessarin::kbdsim
