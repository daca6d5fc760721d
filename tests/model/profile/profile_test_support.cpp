/*
 * Builds profile file bytes and model contents for the tests. A test starts from
 * DefaultImageBytes, changes fields at fixed offsets and appends macros and pool strings. The
 * checksum does not follow such edits by itself: SetCounts reseals the header, but after a direct
 * change to bytes 0 to 30 the test has to call Seal. TestMacro and PutString fill the model's side
 * with values that are easy to predict.
 */
#include "profile_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/byte_order.h"

namespace tessarin::testing {

std::vector<std::uint8_t> DefaultImageBytes() {
    std::vector<std::uint8_t> bytes(32832, 0);
    const std::uint8_t header[32] = {0x46, 0x44, 0x20, 0x00, 0x03, 0x00, 0x01, 0x00,
                                     0x40, 0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00,
                                     0,    0,    0,    0,    0,    0,    0,    0,
                                     0,    0,    0,    0,    0,    0,    0,    0x76};
    // 24 bytes are given; the remaining 8 are zero by initialisation.
    const std::uint8_t settings[32] = {0x4B, 0x48, 0x20, 0x00, 0x20, 0x80, 0x00, 0x00,
                                       0x04, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,
                                       0x45, 0x0C, 0x50, 0x76, 0x4F, 0x1C, 0x0E, 0x00};
    std::memcpy(bytes.data(), header, sizeof header);
    std::memcpy(bytes.data() + 32, settings, sizeof settings);
    // Entries 256 to 264 get 0x0301 to 0x0309 and entries 265 to 273 get 0x1301 to 0x1309, in
    // layer 0 alone; the other layers stay all zero.
    for (std::uint16_t g = 0; g < 9; ++g) {
        PutU16(bytes, EntryOffset(256 + g) + 2, static_cast<std::uint16_t>(0x0301 + g));
        PutU16(bytes, EntryOffset(265 + g) + 2, static_cast<std::uint16_t>(0x1301 + g));
    }
    return bytes;
}

// Overwrites in place, so the vector must already reach offset + 2.
void PutU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
    WriteU16(bytes.data() + offset, value);
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    WriteU32(bytes.data() + offset, value);
}

// Only the header changes and the vector keeps its length, so a test can promise data that the
// file does not hold. Seal comes last because it sums the fields written before it.
void SetCounts(std::vector<std::uint8_t>& bytes, std::uint16_t macroCount, std::uint32_t poolSize) {
    PutU16(bytes, 14, macroCount);
    PutU32(bytes, 16, poolSize);
    PutU32(bytes, 8, macroCount * 16512u + poolSize + 32832u);
    Seal(bytes);
}

// The sum wraps at 8 bits: the default header adds up to 0x176 and stores 0x76.
void Seal(std::vector<std::uint8_t>& bytes) {
    std::uint8_t sum = 0;
    for (std::size_t i = 0; i < 31; ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    bytes[31] = sum;
}

std::size_t EntryOffset(std::size_t index) {
    return 64 + index * 16;
}

void Append(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size) {
    const auto* at = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), at, at + size);
}

std::vector<std::uint8_t> PoolString(const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    // Shifting the units apart gives the low byte first on any host: u"ab" becomes 61 00 62 00 00
    // 00.
    for (char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

MacroBlock TestMacro(const std::u16string& name, std::uint16_t macroId, std::uint16_t actionCount) {
    MacroBlock macro{};
    // copy adds no terminator. The zeroed struct supplies it, so the name must be shorter than the
    // field.
    name.copy(macro.name, name.size());
    macro.loopCount = 1;
    macro.repeatMode = kPlayRepeat;
    macro.macroId = macroId;
    macro.actionCount = actionCount;
    for (std::uint16_t i = 0; i < actionCount; ++i) {
        // Two actions in a row press and release one key: action 3 has delay 30, key 0x1F and
        // release 1.
        macro.actions[i] = {.delay = 10u * i,
                            .keyId = static_cast<std::uint16_t>(0x1E + i / 2),
                            .release = static_cast<std::uint16_t>(i % 2)};
    }
    return macro;
}

void PutString(ModelState& model, std::size_t index, std::uint16_t type,
               const std::u16string& text) {
    model.image->entries[index].type = type;
    // Counts the terminator, so even an empty text has size 2 and differs from an entry without a
    // string, whose size is 0.
    const auto size = static_cast<std::uint32_t>((text.size() + 1) * 2);
    model.stringBytes += size;
    model.strings[index] = {text, size};
}

void ExpectDefaultModel() {
    const ModelState& model = Model();
    // A failed assert leaves this helper before the image is dereferenced, but does not end the
    // calling test.
    ASSERT_NE(model.image, nullptr);
    const auto* image = reinterpret_cast<const std::uint8_t*>(model.image.get());
    EXPECT_EQ(std::vector<std::uint8_t>(image, image + sizeof(ProfileImage)), DefaultImageBytes());
    EXPECT_TRUE(model.macros.empty());
    EXPECT_EQ(model.stringBytes, 0u);
    for (const StringEntry& entry : model.strings) {
        EXPECT_EQ(entry.size, 0u);
        EXPECT_TRUE(entry.text.empty());
    }
}

}  // namespace tessarin::testing
