/*
 * Checks how a request is laid out in a 64-byte report and how its checksum is formed. The
 * expected reports are put together byte by byte, and a payload that is too long must be cut.
 */
#include "device/transport/device_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessarin {
namespace {

struct ChecksumCase {
    const char* name;
    std::uint8_t command;
    std::uint8_t length;
    std::uint16_t address;
    std::vector<std::uint8_t> payload;
    std::uint8_t low;
    std::uint8_t high;
};

std::vector<std::uint8_t> PayloadOf(std::size_t count, std::uint8_t value, std::uint8_t last) {
    std::vector<std::uint8_t> payload(count, value);
    payload.push_back(last);
    return payload;
}

// The largest case adds 60 bytes of 0xFF, four from the header and 56 from the payload: 60 * 255 =
// 15,300 = 0x3BC4, stored low byte first.
TEST(DeviceReport, RequestLayoutAndChecksum) {
    // Bytes 3 to 7 sum to 0x10 + 0x20 + 0x01 = 0x31; the payload brings the sum to 0x1234.
    const ChecksumCase cases[] = {
        {"sum 0x1234", 0x10, 0x20, 0x0100, PayloadOf(18, 0xFF, 0x15), 0x34, 0x12},
        {"largest sum", 0xFF, 0xFF, 0xFFFF, PayloadOf(55, 0xFF, 0xFF), 0xC4, 0x3B},
        {"empty", 0x01, 0x00, 0x0000, {}, 0x01, 0x00},
    };
    for (const ChecksumCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceReport expected{};
        expected[0] = 4;
        expected[1] = c.low;
        expected[2] = c.high;
        expected[3] = c.command;
        expected[4] = c.length;
        expected[5] = static_cast<std::uint8_t>(c.address);
        expected[6] = static_cast<std::uint8_t>(c.address >> 8);
        // Byte 7 stays zero, and the payload starts at 8.
        std::copy(c.payload.begin(), c.payload.end(), expected.begin() + 8);
        EXPECT_EQ(BuildRequest(c.command, c.length, c.address, c.payload), expected);
    }
}

TEST(DeviceReport, PayloadBeyondFiftySixBytesIsNotSent) {
    const std::vector<std::uint8_t> payload(70, 0x11);
    const DeviceReport report = BuildRequest(6, 56, 0, payload);
    // 8 + 56 = 64, so byte 63 is the last one sent; the other 14 are dropped.
    EXPECT_EQ(report[63], 0x11);
    EXPECT_EQ(ReportChecksum(report), 6 + 56 + 56 * 0x11);
}

}  // namespace
}  // namespace tessarin
