/*
 * Checks the id that marks a request: a 32-bit running sum of table values, one for each byte.
 * ComputeUnitId adds bytes to a start value, and RequestUnitId feeds it the selector, the callback
 * reference, the tag and any data. The expected ids are rebuilt here byte by byte.
 */
#include "device/transport/unit_id.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "device/transport/device_selector.h"
#include "device/transport/request_tag.h"

namespace tessarin {
namespace {

// Sorted, the table must be exactly 0 to 255, so two different bytes never add the same amount.
TEST(UnitId, TableIsAPermutation) {
    std::array<std::uint8_t, 256> sorted = kUnitIdTable;
    std::ranges::sort(sorted);
    std::array<std::uint8_t, 256> identity{};
    std::iota(identity.begin(), identity.end(), std::uint8_t{0});
    EXPECT_EQ(sorted, identity);
}

// The result for one part is the start for the next, so a caller can hash pieces without joining
// them. An empty part leaves the start as it is, even with a null pointer.
TEST(UnitId, ChainsOverPartsAndWrapsAround) {
    const std::vector<std::uint8_t> first{0x00, 0x7F, 0xFF, 0x10};
    const std::vector<std::uint8_t> second{0x42, 0x42, 0x01};
    std::vector<std::uint8_t> whole = first;
    whole.insert(whole.end(), second.begin(), second.end());
    const std::uint32_t start = 0xFFFFFF00;
    const std::uint32_t chained = ComputeUnitId(ComputeUnitId(start, first.data(), first.size()),
                                                second.data(), second.size());
    EXPECT_EQ(chained, ComputeUnitId(start, whole.data(), whole.size()));
    std::uint32_t expected = start;
    for (std::uint8_t b : whole) {
        expected += kUnitIdTable[b];
    }
    EXPECT_EQ(chained, expected);  // past 2^32: kept to 32 bits
    EXPECT_EQ(ComputeUnitId(7, nullptr, 0), 7u);
}

int SomeCallback(RequestEvent*) {
    return 1;
}

TEST(UnitId, RequestIdentityIsSelectorThenCallbackThenTagLittleEndian) {
    const std::uint32_t reference = CallbackReference(&SomeCallback);
    std::vector<std::uint8_t> identity{0x0F, 0x00, 0x00, 0x00, 0x45, 0x0C, 0x50, 0x76,
                                       0x1C, 0xFF, 0x92, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Lowest byte first: a reference of 0x12345678 would append 0x78, 0x56, 0x34, 0x12.
    for (int shift = 0; shift < 32; shift += 8) {
        identity.push_back(static_cast<std::uint8_t>(reference >> shift));
    }
    identity.insert(identity.end(), {0x4C, 0x52, 0x54, 0x43});  // 'CTRL'
    const std::vector<std::uint8_t> data{0x05, 0x03};
    EXPECT_EQ(RequestUnitId(kControlSelector, &SomeCallback, kTagControl),
              ComputeUnitId(0, identity.data(), identity.size()));
    identity.insert(identity.end(), data.begin(), data.end());
    EXPECT_EQ(RequestUnitId(kControlSelector, &SomeCallback, kTagControl, data),
              ComputeUnitId(0, identity.data(), identity.size()));
    // A request without a callback therefore contributes four zero bytes.
    EXPECT_EQ(CallbackReference(nullptr), 0u);
}

}  // namespace
}  // namespace tessarin
