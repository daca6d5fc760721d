/*
 * Cross-checks the media function table against the key descriptions and the consumer usages,
 * which repeat some of the same facts. Each media row leads by its key id to a description row and
 * by its device key code to a consumer usage, and the values must agree. The order of the rows and
 * the extent of IsMediaKey are pinned separately.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/keys/consumer_usage_table.h"
#include "model/keys/key_description_table.h"
#include "model/keys/key_identity.h"
#include "model/keys/media_table.h"

namespace tessarin {
namespace {

TEST(MediaTable, AgreesWithTheKeyDescriptionsAndConsumerUsages) {
    const auto& usages = ConsumerUsageTable();
    // Repeated codes collapse in the set, so its final size equals the row count only if each row
    // has a code of its own.
    std::set<DeviceKeyCode> codes;
    for (std::size_t index = 0; index < kMediaFunctionCount; ++index) {
        const MediaFunction& media = MediaTable()[index];
        SCOPED_TRACE(index);
        const KeyDescription& row = KeyDescriptionTable()[SlotFromKeyId(media.keyId)];
        EXPECT_EQ(row.deviceKeyCode, media.deviceKeyCode);
        EXPECT_EQ(row.nameKey, media.nameKey);
        EXPECT_EQ(row.listPosition, kNotOffered);
        // These two checks stop the test at once, because the difference from the base is the
        // index into the usage table just below.
        ASSERT_GE(media.deviceKeyCode, kConsumerDeviceKeyCodeBase);
        ASSERT_LT(media.deviceKeyCode - kConsumerDeviceKeyCodeBase, usages.size());
        EXPECT_EQ(usages[media.deviceKeyCode - kConsumerDeviceKeyCodeBase], media.consumerUsage);
        EXPECT_EQ(KeyIdFromUsage({UsagePage::Consumer, media.consumerUsage}), media.keyId);
        EXPECT_TRUE(IsMediaKey(media.keyId));
        codes.insert(media.deviceKeyCode);
    }
    EXPECT_EQ(codes.size(), kMediaFunctionCount);
}

TEST(MediaTable, OrderOfTheEditors) {
    const KeyId expected[kMediaFunctionCount] = {0x16D, 0x122, 0x124, 0x110, 0x119, 0x12E,
                                                 0x130, 0x120, 0x132, 0x167, 0x168, 0x16A,
                                                 0x169, 0x166, 0x165, 0x16B, 0x121, 0x16C};
    for (std::size_t index = 0; index < kMediaFunctionCount; ++index) {
        EXPECT_EQ(MediaTable()[index].keyId, expected[index]) << index;
    }
    // Volume up, volume down, mute, play/pause, stop, previous and next track.
    EXPECT_EQ(ConsumerUsageTable()[0], 0x0E9);
    EXPECT_EQ(ConsumerUsageTable()[1], 0x0EA);
    EXPECT_EQ(ConsumerUsageTable()[13], 0x0E2);
    EXPECT_EQ(ConsumerUsageTable()[17], 0x0B5);
}

TEST(MediaTable, OnlyItsKeysAreMediaKeys) {
    std::size_t media = 0;
    // The range runs over plain, extended and G key ids, so an id wrongly taken for a media key
    // raises the count.
    for (KeyId id = 0; id < 0x300; ++id) {
        media += IsMediaKey(id) ? 1 : 0;
    }
    EXPECT_EQ(media, kMediaFunctionCount);
    EXPECT_FALSE(IsMediaKey(0x0ED));  // the slot form is not the key id
}

}  // namespace
}  // namespace tessarin
