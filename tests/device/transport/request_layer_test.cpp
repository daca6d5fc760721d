/*
 * Checks the requests that register reads, send the bank status and count devices, against the
 * fake library. The fake records each registration with the number it wrote into the caller's
 * cell. The tests compare those numbers with the deleted ones and with the current cells, which
 * shows that a repeated request replaces its predecessor.
 */
#include "device/transport/request_layer.h"

#include <gtest/gtest.h>

#include "device/transport/device_selector.h"
#include "device/transport/fake_library_test.h"
#include "device/transport/request_tag.h"
#include "device/transport/unit_id.h"

namespace tessarin::testing {
namespace {

int DeviceCallback(RequestEvent*) {
    return 1;
}

using RequestLayerTest = FakeLibraryTest;

// Both standing reads follow one rule, so a table drives them; the pointer to member picks the
// cell that belongs to the read.
TEST_F(RequestLayerTest, StandingReadsDeleteTheirPreviousRegistration) {
    struct Case {
        void (*registerRead)(RequestCallback);
        std::uint16_t usagePage;
        std::uint16_t usage;
        std::uint32_t tag;
        std::uint32_t RegistrationCells::*cell;
    };
    const Case cases[] = {
        {&RegisterConsumerRead, 0x000C, 0x0001, 0x434F4E53, &RegistrationCells::consumerCell},
        {&RegisterControlRead, 0xFF1C, 0x0092, 0x4354524C, &RegistrationCells::controlCell},
    };
    for (const Case& c : cases) {
        fake().Reset();
        ResetRequestLayer();
        c.registerRead(&DeviceCallback);
        c.registerRead(&DeviceCallback);
        const std::vector<Registration> reads = fake().Reads();
        ASSERT_EQ(reads.size(), 2u);
        // After the reset the cell is empty, so the first call deletes number 0; the second
        // deletes the number the first one got.
        EXPECT_EQ(fake().Deleted(), (std::vector<std::uint32_t>{0, reads[0].number}));
        EXPECT_EQ(CurrentRegistrationCells().*c.cell, reads[1].number);
        for (const Registration& read : reads) {
            EXPECT_EQ(read.selector.matchMask, 0x0Fu);
            EXPECT_EQ(read.selector.vendorId, 0x0C45);
            EXPECT_EQ(read.selector.productId, 0x7650);
            EXPECT_EQ(read.selector.usagePage, c.usagePage);
            EXPECT_EQ(read.selector.usage, c.usage);
            EXPECT_EQ(read.callback, &DeviceCallback);
            EXPECT_EQ(read.tag, c.tag);
            EXPECT_EQ(read.unitId, RequestUnitId(read.selector, &DeviceCallback, c.tag));
        }
    }
}

// The flip returns the newly selected bank. The first write leaves before any flip and carries
// 0x02, the second carries 0x03, and the last flip leads back to 0x02.
TEST_F(RequestLayerTest, BankStatusGoesOutWithTheSelectedBank) {
    SendBankStatus(&DeviceCallback);
    EXPECT_EQ(FlipSelectedBank(), 0x03);
    SendBankStatus(&DeviceCallback);
    EXPECT_EQ(FlipSelectedBank(), 0x02);

    const std::vector<Registration> writes = fake().StatusWrites();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].data, (std::vector<std::uint8_t>{0x05, 0x02}));
    EXPECT_EQ(writes[1].data, (std::vector<std::uint8_t>{0x05, 0x03}));
    EXPECT_EQ(fake().Deleted(), (std::vector<std::uint32_t>{0, writes[0].number}));
    for (const Registration& write : writes) {
        EXPECT_EQ(write.selector.usagePage, 0x0008);
        EXPECT_EQ(write.selector.usage, 0x0089);
        EXPECT_EQ(write.tag, 0x004C4544u);
        // Unlike a read's id, this one also covers the bytes written.
        EXPECT_EQ(write.unitId,
                  RequestUnitId(kBankSelector, &DeviceCallback, kTagBank, write.data));
    }
    EXPECT_EQ(CurrentRegistrationCells().bankCell, writes[1].number);
}

// An error from the library counts as no device, so callers need not tell the two apart.
TEST_F(RequestLayerTest, DeviceCountIsNeverNegative) {
    const std::pair<int, int> cases[] = {{2, 2}, {0, 0}, {PELLIX_ERROR_IO, 0}};
    for (auto [library, expected] : cases) {
        fake().SetDeviceCount(library);
        EXPECT_EQ(GetDeviceCount(), expected);
    }
}

}  // namespace
}  // namespace tessarin::testing
