#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "kbdsim/keyboard_memory.h"

namespace tessarin::kbdsim {

enum class StateLoad { Loaded, Missing, Bad };

struct LoadedState {
    StateLoad result = StateLoad::Missing;
    KeyboardMemory memory;  // when Loaded
    std::string error;      // when Bad: what is wrong with the file
};

// The keyboard's memory as kept between runs: a magic, the macro area size, every area in a
// fixed order, the macro area, and a check value over all of it.
LoadedState LoadStateFile(const std::filesystem::path& path);
// The same from the file's bytes; the error does not name the file.
LoadedState ParseStateFile(std::span<const std::uint8_t> bytes);
// What SaveStateFile writes.
std::vector<std::uint8_t> StateFileBytes(const KeyboardMemory& memory);
// The check value a state file ends with, over all the bytes before it.
std::uint32_t StateCheckValue(std::span<const std::uint8_t> bytes);

// Written atomically; false with a reason when the file could not be written.
bool SaveStateFile(const std::filesystem::path& path, const KeyboardMemory& memory,
                   std::string* error);

}  // namespace tessarin::kbdsim
