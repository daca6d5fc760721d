// Treats arbitrary bytes as the virtual keyboard's state file: once as they are, read from a
// file, and once with the check value they end with made right, so that what is checked after
// it is reached too. A refused file must say why; a loaded one must hold a macro area of its
// capacity and be written back to the very same bytes.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "inputs/fuzz_inputs.h"
#include "kbdsim/state_file.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

using kbdsim::LoadedState;
using kbdsim::StateLoad;

void CheckParsed(const LoadedState& loaded, FuzzInput bytes) {
    if (loaded.result != StateLoad::Loaded) {
        Require(loaded.result == StateLoad::Bad && !loaded.error.empty());
        return;
    }
    const kbdsim::KeyboardMemory& memory = loaded.memory;
    Require(!memory.macroArea.empty());
    Require(memory.macroArea.size() ==
            memory.status[kbdsim::kStatusMacroUnits] * kbdsim::kMacroUnitSize);
    const std::vector<std::uint8_t> written = kbdsim::StateFileBytes(memory);
    Require(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()));
}

void CheckFromFile(FuzzInput bytes) {
    const std::filesystem::path path = ScratchFolder() / "state";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    const LoadedState loaded = kbdsim::LoadStateFile(path);
    const LoadedState parsed = kbdsim::ParseStateFile(bytes);
    Require(loaded.result == parsed.result && loaded.memory == parsed.memory);
    Require(parsed.result != StateLoad::Bad ||
            loaded.error == "state file " + path.string() + ": " + parsed.error);
    CheckParsed(loaded, bytes);
}

}  // namespace

void StateFileInput(FuzzInput input) {
    CheckFromFile(input);
    if (input.size() >= 4) {
        std::vector<std::uint8_t> fixed(input.begin(), input.end());
        const std::size_t bodyEnd = fixed.size() - 4;
        WriteU32(&fixed[bodyEnd], kbdsim::StateCheckValue(FuzzInput(fixed).first(bodyEnd)));
        CheckParsed(kbdsim::ParseStateFile(fixed), fixed);
    }
}

}  // namespace tessarin::fuzz
