// Seeds for state_file_fuzzer: state files of a factory-fresh virtual keyboard and of one in
// use, written by the simulator's own writer.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "kbdsim/factory_state.h"
#include "kbdsim/state_file.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

using namespace kbdsim;

void Write(const std::filesystem::path& folder, const std::string& name,
           const KeyboardMemory& memory) {
    const std::vector<std::uint8_t> bytes = StateFileBytes(memory);
    WriteSeed(folder, name, bytes.data(), bytes.size());
}

const RegisterSeeds kSeeds("state_file_fuzzer", [](const std::filesystem::path& folder) {
    Write(folder, "factory", FactoryMemory({}));
    HardwareOptions options;
    options.firmware = 0x0203;
    options.macroUnits = 1;
    options.modes = std::vector<std::uint8_t>{1, 7};
    KeyboardMemory used = FactoryMemory(options);
    used.status[kStatusActiveProfile] = 2;
    std::fill(used.colours.begin(), used.colours.end(), 0x3C);
    for (std::size_t i = 0; i < used.macroArea.size(); ++i) {
        used.macroArea[i] = static_cast<std::uint8_t>(i * 7);
    }
    Write(folder, "one_macro_unit", used);
});

}  // namespace
}  // namespace tessarin::fuzz
