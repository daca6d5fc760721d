/*
 * Checks how SentAt turns the kernel's wall-clock send stamp into a point on the steady clock.
 * Each case builds a message header with a stamp of a chosen age, passes it in together with fixed
 * readings of both clocks, and compares the resulting age. A missing, future or too old stamp must
 * count as sent right now.
 */
#include "kbdsim/send_stamp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <optional>

namespace tessarin::kbdsim {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;
using Wall = std::chrono::system_clock;

// A received message's header holding the kernel's send stamp `stamp`, or no stamp at all.
struct StampedHeader {
    explicit StampedHeader(std::optional<Wall::time_point> stamp) {
        header.msg_control = control;
        // A control length of 0 tells readers of the header that it holds no ancillary data.
        header.msg_controllen = stamp ? sizeof control : 0;
        if (!stamp) {
            return;
        }
        // CMSG_FIRSTHDR reads msg_control and msg_controllen, so both have to be set before this.
        cmsghdr* part = CMSG_FIRSTHDR(&header);
        part->cmsg_level = SOL_SOCKET;
        part->cmsg_type = SCM_TIMESTAMPNS;
        part->cmsg_len = CMSG_LEN(sizeof(timespec));
        const auto since = stamp->time_since_epoch();
        // Splits the time into whole seconds and the rest in nanoseconds: 2.5 s becomes 2 and
        // 500000000.
        const timespec sent{
            .tv_sec = static_cast<time_t>(std::chrono::floor<std::chrono::seconds>(since).count()),
            .tv_nsec = static_cast<long>((since % 1s) / 1ns)};
        std::memcpy(CMSG_DATA(part), &sent, sizeof sent);
    }
    // Aligned because it is accessed as a cmsghdr. The header points into this very object, so a
    // copy would still refer to the original's buffer.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))] = {};
    msghdr header{};
};

TEST(SendStamp, TheLatencyCountsFromTheSendingUnlessTheStampCannotBeTrusted) {
    const Steady::time_point steadyNow = Steady::now();
    const Wall::time_point wallNow = Wall::now();
    struct Case {
        const char* what;
        std::optional<Wall::duration> stampAge;  // none: no stamp
        Steady::duration expectedAge;
    };
    const Case cases[] = {
        {"sent 300 µs ago", 300us, 300us},
        {"sent just now", 0us, 0us},
        {"no stamp", std::nullopt, 0us},
        {"a stamp from the future: the wall clock moved", -5ms, 0us},
        {"older than a second: the wall clock moved", 2s, 0us},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A negative age puts the stamp ahead of wallNow: -5ms means 5 ms in the future.
        StampedHeader stamped(c.stampAge ? std::optional(wallNow - *c.stampAge) : std::nullopt);
        const Steady::time_point sent = SentAt(stamped.header, steadyNow, wallNow);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(steadyNow - sent),
                  std::chrono::duration_cast<std::chrono::microseconds>(c.expectedAge));
    }
}

}  // namespace
}  // namespace tessarin::kbdsim
