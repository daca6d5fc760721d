/*
 * Pins the bytes of a freshly made profile image. One expected image is compared with what
 * NewProfileImage writes to a file and with what the fixture puts into the model, and some offsets
 * are spelled out so that the shared expectation is checked too. ClearLayer is tried on an image
 * of its own, apart from the model.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/profile/profile_file.h"
#include "profile_test_support.h"

namespace tessarin {
namespace {

using testing::DefaultImageBytes;
using testing::ReadBytes;

std::vector<std::uint8_t> ImageBytes(const ProfileImage& image) {
    const auto* at = reinterpret_cast<const std::uint8_t*>(&image);
    return {at, at + sizeof image};
}

class DefaultImage : public testing::ProfileModelTest {};

TEST_F(DefaultImage, FileHoldsTheFormatsBytes) {
    const auto path = paths_.temp() / "default.fwc";
    ASSERT_TRUE(NewProfileImage(path, 0, ImageDestination::File));
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    // Guards the reads below, as std::equal takes 16 bytes without checking the length. The size
    // is 64 + 2048 * 16 = 32832.
    ASSERT_EQ(bytes.size(), 32832u);
    const std::vector<std::uint8_t> header = {0x46, 0x44, 0x20, 0x00, 0x03, 0x00, 0x01, 0x00,
                                              0x40, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    EXPECT_EQ(bytes[31], 0x76);
    // G1 of bank A and G9 of bank B in layer 0.
    EXPECT_EQ(bytes[64 + 256 * 16 + 2], 0x01);
    EXPECT_EQ(bytes[64 + 256 * 16 + 3], 0x03);
    // Entry 273 starts at 64 + 4368 = 4432, and its code 0x1309 is stored low byte first.
    EXPECT_EQ(bytes[64 + 273 * 16 + 2], 0x09);
    EXPECT_EQ(bytes[64 + 273 * 16 + 3], 0x13);
    EXPECT_EQ(bytes, DefaultImageBytes());
}

TEST_F(DefaultImage, ModelGetsTheSameImageAndTheFlagCountsInTheChecksum) {
    EXPECT_EQ(ImageBytes(*model_.image), DefaultImageBytes());

    const auto path = paths_.temp() / "flagged.fwc";
    ASSERT_TRUE(NewProfileImage(path, 1, ImageDestination::File));
    std::vector<std::uint8_t> expected = DefaultImageBytes();
    expected[30] = 1;
    expected[31] = 0x77;
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(ClearLayer, ZeroesOneLayerAndGivesItsGKeysTheirCodes) {
    auto image = std::make_unique<ProfileImage>();
    // The 0xFF fill shows what is written: cleared entries turn to zero and untouched ones keep
    // 0xFFFF.
    std::memset(image->entries, 0xFF, sizeof image->entries);
    ClearLayer(*image, 1);
    ClearLayer(*image, kLayerCount);  // past the last layer: nothing
    for (std::size_t slot = 0; slot < kEntriesPerLayer; ++slot) {
        const KeyAction& entry = image->entries[EntryIndex(1, slot)];
        std::uint16_t code = 0;
        if (slot >= 256 && slot <= 264) {
            code = static_cast<std::uint16_t>(0x0301 + slot - 256);
        } else if (slot >= 265 && slot <= 273) {
            code = static_cast<std::uint16_t>(0x1301 + slot - 265);
        }
        EXPECT_EQ(entry.type, 0) << slot;
        EXPECT_EQ(entry.code, code) << slot;
        EXPECT_EQ(entry.parameter, 0u) << slot;
        EXPECT_EQ(entry.reserved0, 0u) << slot;
    }
    // Neighbours must keep the fill: a G-key slot of layer 0, the entry right after layer 1 and
    // the last entry of the image.
    EXPECT_EQ(image->entries[EntryIndex(0, 256)].code, 0xFFFF);
    EXPECT_EQ(image->entries[EntryIndex(2, 0)].type, 0xFFFF);
    EXPECT_EQ(image->entries[EntryIndex(3, 511)].type, 0xFFFF);
}

}  // namespace
}  // namespace tessarin
