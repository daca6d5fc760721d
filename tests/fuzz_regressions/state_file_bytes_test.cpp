/*
 * Turns keyboard memory into the bytes of a state file and back. Changed memory must return equal,
 * and damaged copies of a good file must be refused with an exact error text. Resealed lets a
 * damaged copy pass the check value, so that the test reaches the rule behind it.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "kbdsim/factory_state.h"
#include "kbdsim/state_file.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace kbdsim;

// The bytes with their check value made right again.
Bytes Resealed(Bytes bytes) {
    // The check value is the last four bytes and covers all before them. The input must hold at
    // least four bytes, or this subtraction wraps round.
    const std::size_t bodyEnd = bytes.size() - 4;
    WriteU32(&bytes[bodyEnd], StateCheckValue(std::span(bytes).first(bodyEnd)));
    return bytes;
}

KeyboardMemory FactoryWithMacroUnits(int units) {
    HardwareOptions options;
    options.macroUnits = units;
    return FactoryMemory(options);
}

TEST(StateFileBytesTest, WrittenMemoryReadsBackTheSame) {
    KeyboardMemory memory = FactoryWithMacroUnits(2);
    memory.status[kStatusActiveProfile] = 1;
    // Two macro units of 128 bytes make 256, so this is the area's last byte.
    memory.macroArea[255] = 0x77;
    memory.defaultKeyTable[0] = 0x12;
    const LoadedState loaded = ParseStateFile(StateFileBytes(memory));
    ASSERT_EQ(loaded.result, StateLoad::Loaded) << loaded.error;
    EXPECT_EQ(loaded.memory, memory);
}

TEST(StateFileBytesTest, DamagedFilesAreRefusedWithWhatIsWrong) {
    const Bytes good = StateFileBytes(FactoryWithMacroUnits(1));
    Bytes otherMagic = good;
    otherMagic[0] = 'X';
    Bytes longerArea = good;
    // One unit is 128 bytes, so 129 cannot be a whole number of units. The copy is not resealed:
    // the size must be refused before the check value is compared.
    WriteU32(&longerArea[8], 129);  // the macro area's size
    Bytes flipped = good;
    flipped[300] ^= 1;
    Bytes otherCapacity = good;
    // The record now claims two units while the area still holds one. Only a resealed copy gets as
    // far as this comparison.
    otherCapacity[12 + kStatusMacroUnits] = 2;  // the status record follows the 12-byte head
    struct Case {
        const char* what;
        Bytes bytes;
        std::string error;
    };
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"larger than a state file can be", Bytes((1 << 20) + 1, 0), "too large"},
        {"another magic", Resealed(otherMagic), "not a state file of the virtual keyboard"},
        {"another macro area size", longerArea, "wrong size"},
        {"one bit changed", flipped, "damaged (check value differs)"},
        {"capacity not the area's", Resealed(otherCapacity),
         "macro area size does not match the macro capacity"},
    };
    for (const Case& c : cases) {
        const LoadedState loaded = ParseStateFile(c.bytes);
        EXPECT_EQ(loaded.result, StateLoad::Bad) << c.what;
        EXPECT_EQ(loaded.error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace tessarin::testing
