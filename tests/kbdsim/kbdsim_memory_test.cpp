/*
 * Compares the memory of a freshly started simulator with the expected factory contents, byte by
 * byte. The status record is read once through the socket, with its framing and checksum, and
 * otherwise by ctl dumps, as are the key tables, settings, colours and macros. FactoryStatus
 * builds the expected record for the given hardware options, so the default and the changed
 * hardware are checked against the same layout.
 */
#include <gtest/gtest.h>

#include "kbdsim/kbdsim_fixture.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Firmware is stored low byte first: 0x0107 puts 0x07 in byte 8 and 0x01 in byte 9. The modes
// start at byte 16 of 48, so at most 32 fit. All other bytes stay zero, among them the active
// profile in byte 10.
Bytes FactoryStatus(std::uint16_t firmware, std::uint8_t units, const Bytes& modes) {
    Bytes status(48, 0);
    status[8] = static_cast<std::uint8_t>(firmware & 0xFF);
    status[9] = static_cast<std::uint8_t>(firmware >> 8);
    status[11] = units;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        status[16 + i] = modes[i];
    }
    return status;
}

TEST_F(KbdsimTest, StatusReadAnswersTheFactoryRecord) {
    Start();
    SimClient client(SocketPath());
    ASSERT_EQ(client.initialPresence(), 1u);

    std::optional<SimMessage> answer = client.Exchange(MakeRequest(3, 48, 0));
    ASSERT_TRUE(IsControlAnswer(answer));
    const Bytes& bytes = answer->payload;
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes[3], 3);
    EXPECT_EQ(bytes[7], 0);
    unsigned sum = 0;
    // The checksum covers bytes 3 to 63 and leaves out itself and the byte before it. It sits low
    // byte first in bytes 1 and 2.
    for (std::size_t i = 3; i < 64; ++i) {
        sum += bytes[i];
    }
    EXPECT_EQ(bytes[1] | (bytes[2] << 8), static_cast<int>(sum & 0xFFFF));

    Bytes modes;
    for (std::uint8_t code = 1; code <= 20; ++code) {
        modes.push_back(code);
    }
    modes.push_back(254);
    // The data follows an 8-byte head. The 21 modes, 1 to 20 and then 254, fill bytes 16 to 36 of
    // the record.
    EXPECT_EQ(Slice(bytes, 8, 48), FactoryStatus(0x0107, 32, modes));
}

TEST_F(KbdsimTest, HardwareOptionsShapeStatusAndMacroArea) {
    Start({"--firmware", "0x0106", "--macro-units", "8", "--modes", "1,5,254"});
    EXPECT_EQ(Dump("status"), FactoryStatus(0x0106, 8, {1, 5, 254}));
    EXPECT_EQ(Dump("macros").size(), 8u * 128);
}

TEST_F(KbdsimTest, FactoryTablesSettingsColoursAndMacroArea) {
    Start();
    Bytes defaults = Dump("defaults");
    // 126 keys of three bytes each: 108 ordinary ones and the eighteen G keys.
    ASSERT_EQ(defaults.size(), 378u);
    // A few records of the start-up table, then the eighteen G keys.
    EXPECT_EQ(Slice(defaults, 0, 3), (Bytes{0x05, 0x00, 0x00}));
    // Slice returns nothing for a range past the end, so a dump that is too short fails the
    // comparison instead of being read out of bounds.
    EXPECT_EQ(Slice(defaults, 8 * 3, 3), (Bytes{0x02, 0x02, 0x29}));
    EXPECT_EQ(Slice(defaults, 53 * 3, 3), (Bytes{0x05, 0x02, 0x02}));
    EXPECT_EQ(Slice(defaults, 107 * 3, 3), (Bytes{0x02, 0x02, 0x31}));
    // The G keys begin at record 108, byte 324, and count from 1: G1 ends in 1 and G18 in 18.
    for (std::uint8_t g = 0; g < 18; ++g) {
        EXPECT_EQ(Slice(defaults, (108u + g) * 3, 3),
                  (Bytes{0x06, 0xA2, static_cast<std::uint8_t>(g + 1)}))
            << "G" << g + 1;
    }
    for (const char* table : {"keytable 0", "keytable 1", "keytable 2"}) {
        EXPECT_EQ(Dump(table), defaults) << table;
    }

    Bytes settingsBlock(42, 0);
    settingsBlock[0] = 1;
    settingsBlock[1] = 5;
    settingsBlock[2] = 3;
    Bytes settings;
    // The same 42 bytes for each of the three profiles, 126 in all.
    for (int p = 0; p < 3; ++p) {
        settings.insert(settings.end(), settingsBlock.begin(), settingsBlock.end());
    }
    EXPECT_EQ(Dump("settings"), settings);

    Bytes colours = Dump("colours");
    ASSERT_EQ(colours.size(), 768u);
    const Bytes pattern0{0x00, 0x08, 0x0C, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x20, 0x20, 0x00, 0x00};
    const Bytes pattern3{0x25, 0x0A, 0x1E, 0x1A, 0x3A, 0x12, 0x02, 0x00, 0x00, 0x08, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Each profile has 256 bytes of colours: ten patterns of 21 bytes take 210, and the remaining
    // 46 are zero. Pattern 3 therefore starts at 63.
    for (std::size_t p = 0; p < 3; ++p) {
        EXPECT_EQ(Slice(colours, p * 256, 21), pattern0);
        EXPECT_EQ(Slice(colours, p * 256 + 3 * 21, 21), pattern3);
        EXPECT_EQ(colours[p * 256 + 9 * 21 + 10], 0x02);
        EXPECT_EQ(Slice(colours, p * 256 + 210, 46), Bytes(46, 0));
    }

    Bytes macros = Dump("macros");
    // 32 units of 128 bytes, the default capacity.
    ASSERT_EQ(macros.size(), 4096u);
    EXPECT_EQ(Slice(macros, 0, 8), (Bytes{0xAA, 0x55, 16, 0, 0, 0, 1, 0}));
}

}  // namespace
}  // namespace tessarin::testing
