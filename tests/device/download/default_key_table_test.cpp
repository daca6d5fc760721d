/*
 * Checks that the process-wide default key table converts between bytes and records without loss,
 * and that another thread sees a replacement as a whole.
 */
#include "device/download/default_key_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tessarin {
namespace {

// With one value in all the bytes, a mix of two such tables equals neither.
DeviceKeyTable Filled(std::uint8_t value) {
    DeviceKeyTable table;
    table.fill({value, value, value});
    return table;
}

TEST(DefaultKeyTable, StartsAsTheStartupTableAndTakesTheKeyboardsBytes) {
    ResetDefaultKeyTable();
    EXPECT_EQ(CurrentDefaultKeyTable(), StartupDefaultKeyTable());

    KeyTableBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    ReplaceDefaultKeyTable(bytes);
    const DeviceKeyTable table = CurrentDefaultKeyTable();
    EXPECT_EQ(table[0], (DeviceKeyRecord{0, 1, 2}));
    EXPECT_EQ(table[125], (DeviceKeyRecord{0x77, 0x78, 0x79}));  // 375-377 mod 256
    EXPECT_EQ(BytesOfKeyTable(table), bytes);
    ResetDefaultKeyTable();
}

// A reader on another thread sees one whole table, never a mix of two.
TEST(DefaultKeyTable, ReadersNeverSeeAHalfReplacedTable) {
    const DeviceKeyTable first = Filled(0x11);
    const DeviceKeyTable second = Filled(0x22);
    // Installed before the thread starts, so the reader cannot meet the startup table and count it
    // as mixed.
    ReplaceDefaultKeyTable(first);
    std::atomic<bool> done{false};
    std::thread replacer([&] {
        for (int i = 0; i < 20000; ++i) {
            ReplaceDefaultKeyTable(i % 2 == 0 ? second : first);
        }
        done = true;
    });
    int mixed = 0;
    while (!done) {
        const DeviceKeyTable seen = CurrentDefaultKeyTable();
        mixed += seen != first && seen != second;
    }
    // The thread must be joined before its destructor runs, which would otherwise terminate the
    // process.
    replacer.join();
    EXPECT_EQ(mixed, 0);
    ResetDefaultKeyTable();
}

}  // namespace
}  // namespace tessarin
